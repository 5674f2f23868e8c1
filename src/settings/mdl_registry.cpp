/*
 * Reads, writes and deletes single settings, either under a registry root or in an INI file,
 * depending on what the root text names. The typed ReadSetting and WriteSetting overloads wrap
 * their value in a variant and pass it to Read or Write, which settle the root first, then the
 * kind letter, then go to one of the two stores through the same RegistryApi. Stored data comes
 * back through AssignTo, and data to be written goes through Encode before the store is touched.
 * Outcomes are status codes, and a key that a call opens is closed again before that call returns.
 * Apart from the reference to the RegistryApi, nothing is carried from one call to the next.
 */
#include "settings/mdl_registry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "settings/setting_kind.h"

namespace kt {

namespace {

// The profile functions are called with a buffer of this many characters, so a text read
// from an INI file holds at most one less.
constexpr uint32_t kProfileBufferChars = 255;
// The status for a request turned down here, before the registry or profile function that would
// carry it out is called: an unrecognised root, a value that does not encode, a line break bound
// for an INI file, or an empty sub-key name.
constexpr int32_t kStatusNotAttempted = 99;

// These spellings must stay ones that ParseBooleanText accepts, so that a flag stored as text
// reads back as the same flag.
std::string BooleanText(bool value) {
  return value ? "True" : "False";
}

// Letter case is ignored for ASCII letters only. Text that is neither word but parses as a number
// is true unless the number is zero, so "TRUE" and "-1" give true and "0" gives false; anything
// else gives no value.
std::optional<bool> ParseBooleanText(std::string_view text) {
  std::string lower;
  for (char c : text) {
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (lower == "true") {
    return true;
  }
  if (lower == "false") {
    return false;
  }
  if (std::optional<double> number = ParseNumberText(text)) {
    return *number != 0;
  }
  return std::nullopt;
}

// A read value handed to the caller's type. A value that does not convert leaves the
// output as it was, that is, holding the default.
struct AssignTo {
  // Each overload writes through a pointer or reference to the alternative already held, so the
  // variant never changes its type. The ReadSetting overloads rely on this when they take their
  // own type out again with std::get.
  void operator()(int32_t number) const {
    if (auto* out = std::get_if<int32_t>(&target)) {
      *out = number;
    } else if (auto* text = std::get_if<std::string>(&target)) {
      *text = std::to_string(number);
    } else {
      std::get<bool>(target) = number != 0;
    }
  }
  void operator()(const std::string& text) const {
    if (auto* out = std::get_if<std::string>(&target)) {
      *out = text;
    } else if (auto* number = std::get_if<int32_t>(&target)) {
      // The range is tested before the cast because converting a double outside int32_t is
      // undefined behaviour. The cast drops the fraction, so "2.9" gives 2 and "-2.9" gives -2,
      // while "3000000000" leaves the default in place.
      std::optional<double> parsed = ParseNumberText(text);
      if (parsed && *parsed >= -2147483648.0 && *parsed <= 2147483647.0) {
        *number = static_cast<int32_t>(*parsed);
      }
    } else if (std::optional<bool> flag = ParseBooleanText(text)) {
      std::get<bool>(target) = *flag;
    }
  }
  // A true flag becomes -1 as a number, the same value InputAsNumber uses when writing, so both
  // directions agree.
  void operator()(bool flag) const {
    if (auto* out = std::get_if<bool>(&target)) {
      *out = flag;
    } else if (auto* number = std::get_if<int32_t>(&target)) {
      *number = flag ? -1 : 0;
    } else {
      std::get<std::string>(target) = BooleanText(flag);
    }
  }
  // Refers to the variant of the running Read, so an assignment is at once visible to the caller;
  // the object must not outlive that variant.
  std::variant<int32_t, std::string, bool>& target;
};

// The default of a read as the text that the profile function falls back to.
std::string DefaultText(const std::variant<int32_t, std::string, bool>& value) {
  if (const int32_t* number = std::get_if<int32_t>(&value)) {
    return std::to_string(*number);
  }
  if (const bool* flag = std::get_if<bool>(&value)) {
    return BooleanText(*flag);
  }
  return std::get<std::string>(value);
}

// No value means text that is not valid UTF-8; numbers and flags always have a text form.
std::optional<std::string> InputAsText(const std::variant<double, std::string_view, bool>& in) {
  if (const double* number = std::get_if<double>(&in)) {
    return NumberText(*number);
  }
  if (const bool* flag = std::get_if<bool>(&in)) {
    return BooleanText(*flag);
  }
  std::string_view text = std::get<std::string_view>(in);
  if (!IsValidUtf8(text)) {
    return std::nullopt;
  }
  return std::string(text);
}

std::optional<double> InputAsNumber(const std::variant<double, std::string_view, bool>& in) {
  if (const double* number = std::get_if<double>(&in)) {
    return *number;
  }
  if (const bool* flag = std::get_if<bool>(&in)) {
    return *flag ? -1.0 : 0.0;
  }
  // Text that is not a number gives no value, which makes Encode fail instead of storing a zero.
  return ParseNumberText(std::get<std::string_view>(in));
}

std::optional<bool> InputAsBoolean(const std::variant<double, std::string_view, bool>& in) {
  if (const double* number = std::get_if<double>(&in)) {
    return *number != 0;
  }
  if (const bool* flag = std::get_if<bool>(&in)) {
    return *flag;
  }
  return ParseBooleanText(std::get<std::string_view>(in));
}

// The registry data a write stores, worked out before any system call so that a value that
// cannot be stored (a "D" number outside 16 bits, text that is not UTF-8) fails with nothing
// created or changed.
struct Encoded {
  // Type 0 with no bytes is what Encode returns for kOther; Write must not hand it to SetValue.
  uint32_t type = 0;
  std::string bytes;
};
// The kind letter decides the stored form, not the type the caller passed. For example, the flag
// true written as a number goes from -1.0 to the 16-bit -1 and is stored as a kRegDword, while the
// same flag written as text is stored as "True".
std::optional<Encoded> Encode(SettingKind kind,
                              const std::variant<double, std::string_view, bool>& in) {
  switch (kind) {
    case SettingKind::kText: {
      std::optional<std::string> text = InputAsText(in);
      if (!text) {
        return std::nullopt;
      }
      return Encoded{kRegSz, *text};
    }
    case SettingKind::kNumber: {
      std::optional<double> number = InputAsNumber(in);
      // Both failures end up in the same test: text that is no number, and a number that
      // RoundToSettingNumber turns down.
      std::optional<int16_t> stored = number ? RoundToSettingNumber(*number) : std::nullopt;
      if (!stored) {
        return std::nullopt;
      }
      return Encoded{kRegDword, EncodeSettingNumber(*stored)};
    }
    case SettingKind::kBoolean: {
      std::optional<bool> flag = InputAsBoolean(in);
      if (!flag) {
        return std::nullopt;
      }
      return Encoded{kRegBinary, EncodeSettingBoolean(*flag)};
    }
    // An empty result rather than no value, so that Write goes on and creates the key without
    // setting anything in it.
    case SettingKind::kOther:
      break;
  }
  return Encoded{};
}

// The span only borrows the string's memory, so the string must stay alive and unchanged while the
// span is in use.
std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// A single INI line cannot hold a line break; writing one would add entries of its own.
bool FitsOneIniLine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

// Only the reference is kept, so the RegistryApi must outlive this object.
mdlRegistry::mdlRegistry(RegistryApi& registry) : registry_(registry) {}

// Abbreviations are tried first, so a file whose name is also a root abbreviation is never taken
// as an INI file. Since the file must already exist, Write answers kStatusNotAttempted for a
// missing one and does not create it.
RootKey mdlRegistry::RootKeyHandle(std::string_view root) const {
  RootKey key = RootFromAbbreviation(root);
  if (key != RootKey::kUnrecognised) {
    return key;
  }
  // An empty text would list the current folder, which is no file that anyone named.
  if (!root.empty() && registry_.FileMatchingPatternExists(root)) {
    return RootKey::kIniFile;
  }
  return RootKey::kUnrecognised;
}

// On entry `value` holds the default, and its type is the one the caller wants back. The kind
// letter says how the data is stored, so the two may differ and AssignTo converts. Whenever the
// status is an error from opening or querying, the default is still there.
int32_t mdlRegistry::Read(std::string_view root,
                          std::string_view key_path,
                          std::string_view value_name,
                          std::string_view kind_letter,
                          Value& value) const {
  RootKey root_key = RootKeyHandle(root);
  if (root_key == RootKey::kUnrecognised) {
    return kStatusNotAttempted;
  }
  SettingKind kind = ParseSettingKind(kind_letter);
  AssignTo assign{value};

  if (root_key == RootKey::kIniFile) {
    if (kind == SettingKind::kText) {
      // The default travels as text and comes back through the same conversion as a stored entry:
      // an int32_t default of 5 is handed over as "5" and parsed to 5 again.
      assign(registry_.ReadProfileText(root, key_path, value_name, DefaultText(value),
                                       kProfileBufferChars));
    } else {
      assign(static_cast<int32_t>(registry_.ReadProfileNumber(root, key_path, value_name, 0)));
    }
    return kErrorSuccess;
  }

  RegistryKey key = 0;
  int32_t status = registry_.OpenKey(root_key, key_path, KeyRights::kQueryValue, key);
  if (status != kErrorSuccess) {
    return status;
  }
  switch (kind) {
    case SettingKind::kText: {
      uint32_t size = 0;
      // The first query passes an empty buffer just to learn the size. kErrorMoreData then means
      // there is data to fetch; success at this point leaves the buffer empty and yields an empty
      // text. If the second query fails, for instance because the value has grown in between, its
      // status is returned and the default stays.
      status = registry_.QueryValue(key, value_name, {}, size);
      std::vector<uint8_t> buffer;
      if (status == kErrorMoreData) {
        buffer.resize(size);
        status = registry_.QueryValue(key, value_name, buffer, size);
      }
      if (status == kErrorSuccess) {
        // The reported size is capped at the buffer's own, so the resize can only shorten it. One
        // closing zero byte is then dropped if present: the three bytes 'a', 'b', 0 give "ab", and
        // so do two bytes without the zero.
        buffer.resize(std::min<size_t>(size, buffer.size()));
        if (!buffer.empty() && buffer.back() == 0) {
          buffer.pop_back();
        }
        assign(std::string(buffer.begin(), buffer.end()));
      }
      break;
    }
    case SettingKind::kBoolean: {
      // Starts zeroed, so bytes the query does not fill count as zero. Any non-zero bit in the two
      // bytes makes the flag true.
      std::array<uint8_t, 2> buffer{};
      uint32_t size = 0;
      status = registry_.QueryValue(key, value_name, buffer, size);
      if (status == kErrorSuccess) {
        assign(DecodeLittleEndian(buffer) != 0);
      }
      break;
    }
    case SettingKind::kNumber: {
      // Least significant byte first: 05 00 00 00 gives 5.
      std::array<uint8_t, 4> buffer{};
      uint32_t size = 0;
      status = registry_.QueryValue(key, value_name, buffer, size);
      if (status == kErrorSuccess) {
        assign(DecodeLittleEndian(buffer));
      }
      break;
    }
    // No value is read; the status only tells whether the key could be opened and closed, and the
    // default stays.
    case SettingKind::kOther:
      break;
  }
  // Reached on every path after a successful open, so the key is not leaked. An earlier error
  // takes precedence over the one from closing. If only the closing fails, `value` already holds
  // what was read.
  int32_t close_status = registry_.CloseKey(key);
  return status != kErrorSuccess ? status : close_status;
}

int32_t mdlRegistry::Write(std::string_view root,
                           std::string_view key_path,
                           std::string_view value_name,
                           std::string_view kind_letter,
                           const Input& value) const {
  RootKey root_key = RootKeyHandle(root);
  if (root_key == RootKey::kUnrecognised) {
    return kStatusNotAttempted;
  }
  SettingKind kind = ParseSettingKind(kind_letter);
  // Must come before CreateKey, or a value that cannot be stored would leave a new, empty key
  // behind.
  std::optional<Encoded> encoded = Encode(kind, value);
  if (!encoded) {
    return kStatusNotAttempted;
  }

  if (root_key == RootKey::kIniFile) {
    // INI files take the text kind only. The key path serves as the section and the value name as
    // the entry, so a line break in either would damage the file just as one in the text would.
    if (kind != SettingKind::kText || !FitsOneIniLine(encoded->bytes) ||
        !FitsOneIniLine(value_name) || !FitsOneIniLine(key_path)) {
      return kStatusNotAttempted;
    }
    return registry_.WriteProfileText(root, key_path, value_name, encoded->bytes);
  }

  RegistryKey key = 0;
  int32_t status =
      registry_.CreateKey(root_key, key_path, KeyRights::kSetValue | KeyRights::kCreateSubKey, key);
  if (status != kErrorSuccess) {
    return status;
  }
  // For kOther the call ends with the key created or opened and no value set.
  if (kind != SettingKind::kOther) {
    status = registry_.SetValue(key, value_name, encoded->type, AsBytes(encoded->bytes));
  }
  int32_t close_status = registry_.CloseKey(key);
  return status != kErrorSuccess ? status : close_status;
}

int32_t mdlRegistry::ReadSetting(std::string_view root,
                                 std::string_view key_path,
                                 std::string_view value_name,
                                 std::string_view kind,
                                 int32_t default_value,
                                 int32_t& value) const {
  // The default is stored first and then replaced by the result, so the caller's variable is set
  // whatever the status says.
  value = default_value;
  Value result = default_value;
  int32_t status = Read(root, key_path, value_name, kind, result);
  value = std::get<int32_t>(result);
  return status;
}

int32_t mdlRegistry::ReadSetting(std::string_view root,
                                 std::string_view key_path,
                                 std::string_view value_name,
                                 std::string_view kind,
                                 std::string_view default_value,
                                 std::string& value) const {
  value = default_value;
  // The explicit std::string picks the text alternative and makes a copy, as a string_view does
  // not convert to std::string by itself.
  Value result = std::string(default_value);
  int32_t status = Read(root, key_path, value_name, kind, result);
  value = std::move(std::get<std::string>(result));
  return status;
}

int32_t mdlRegistry::ReadSetting(std::string_view root,
                                 std::string_view key_path,
                                 std::string_view value_name,
                                 std::string_view kind,
                                 bool default_value,
                                 bool& value) const {
  value = default_value;
  Value result = default_value;
  int32_t status = Read(root, key_path, value_name, kind, result);
  value = std::get<bool>(result);
  return status;
}

int32_t mdlRegistry::WriteSetting(std::string_view root,
                                  std::string_view key_path,
                                  std::string_view value_name,
                                  std::string_view kind,
                                  double value) const {
  return Write(root, key_path, value_name, kind, value);
}

int32_t mdlRegistry::WriteSetting(std::string_view root,
                                  std::string_view key_path,
                                  std::string_view value_name,
                                  std::string_view kind,
                                  std::string_view value) const {
  // The text is passed on as a view, not copied, so it must stay valid until the call returns.
  return Write(root, key_path, value_name, kind, value);
}

int32_t mdlRegistry::WriteSetting(std::string_view root,
                                  std::string_view key_path,
                                  std::string_view value_name,
                                  std::string_view kind,
                                  bool value) const {
  return Write(root, key_path, value_name, kind, value);
}

int32_t mdlRegistry::DeleteSettingValue(std::string_view root,
                                        std::string_view key_path,
                                        std::string_view value_name) const {
  RootKey root_key = RootKeyHandle(root);
  if (root_key == RootKey::kUnrecognised) {
    return kStatusNotAttempted;
  }
  if (root_key == RootKey::kIniFile) {
    // The profile functions have no deletion that keeps the file's other entries in
    // place; the entry stays, empty.
    if (!FitsOneIniLine(value_name) || !FitsOneIniLine(key_path)) {
      return kStatusNotAttempted;
    }
    return registry_.WriteProfileText(root, key_path, value_name, "");
  }
  RegistryKey key = 0;
  // Opens rather than creates, so deleting a value under a missing key does not bring that key
  // into being.
  int32_t status = registry_.OpenKey(root_key, key_path, KeyRights::kSetValue, key);
  if (status == kErrorSuccess) {
    status = registry_.DeleteValue(key, value_name);
    int32_t close_status = registry_.CloseKey(key);
    // The closing status counts only after a successful deletion; otherwise it would hide the
    // reason the deletion failed.
    if (status == kErrorSuccess) {
      status = close_status;
    }
  }
  // A key or value that is already gone counts as deleted, so the call can be repeated without an
  // error.
  return status == kErrorFileNotFound ? kErrorSuccess : status;
}

int32_t mdlRegistry::DeleteSettingKey(std::string_view root,
                                      std::string_view key_path,
                                      std::string_view sub_key_name) const {
  RootKey root_key = RootKeyHandle(root);
  if (root_key == RootKey::kUnrecognised) {
    return kStatusNotAttempted;
  }
  if (root_key == RootKey::kIniFile) {
    // An INI file has no keys; the registry answers a key under no real root so.
    return kErrorInvalidHandle;
  }
  // True for an empty name and for one made of backslashes alone, such as "\\"; a name like
  // "\\App" passes.
  if (sub_key_name.find_first_not_of('\\') == std::string_view::npos) {
    // The registry would take an empty name as the key itself, which nobody named.
    return kStatusNotAttempted;
  }
  RegistryKey key = 0;
  // Opens the parent named by `key_path`; the key to be deleted is then named relative to it.
  int32_t status = registry_.OpenKey(root_key, key_path, KeyRights::kCreateSubKey, key);
  if (status == kErrorSuccess) {
    status = registry_.DeleteSubKey(key, sub_key_name);
    int32_t close_status = registry_.CloseKey(key);
    if (status == kErrorSuccess) {
      status = close_status;
    }
  }
  // As with values, a missing parent or sub-key is reported as success.
  return status == kErrorFileNotFound ? kErrorSuccess : status;
}

}  // namespace kt
