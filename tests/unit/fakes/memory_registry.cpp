/*
 * Simulates registry keys as a tree under each root, and INI files as flat maps from section and
 * entry to text. Opening or creating a key walks the tree and hands out a number that stands for a
 * pointer to the key plus the rights asked for. The value calls resolve that number first, then
 * check the right, then touch the key. Key, value, section and entry names are folded before use,
 * but INI file paths must match exactly.
 */
#include "fakes/memory_registry.h"

#include <algorithm>
#include <cstring>

namespace kt {

namespace {

// Changes only the bytes a to z, so the bytes of multi-byte UTF-8 characters stay intact and such
// letters still compare by case.
std::string Fold(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return folded;
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    if (end > start) {
      parts.emplace_back(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return parts;
}

// INI files have a root value of their own but are reached through the profile functions, not
// through key handles.
bool IsRealRoot(RootKey root) {
  return root != RootKey::kUnrecognised && root != RootKey::kIniFile;
}

}  // namespace

MemoryRegistry::MemoryRegistry() = default;
MemoryRegistry::~MemoryRegistry() = default;

void MemoryRegistry::AddIniFile(std::string path) {
  // Indexing creates the file with no entries; a file that already exists keeps its contents.
  ini_files_[std::move(path)];
}

// Walks from the root one folded name at a time. Roots come into being on first use even when
// create is false, so a root never counts as missing.
MemoryRegistry::Key* MemoryRegistry::Find(RootKey root, std::string_view path, bool create) {
  std::unique_ptr<Key>& root_key = roots_[root];
  if (!root_key) {
    root_key = std::make_unique<Key>();
  }
  Key* key = root_key.get();
  for (const std::string& part : SplitPath(path)) {
    std::unique_ptr<Key>& child = key->children[Fold(part)];
    if (!child) {
      if (!create) {
        // Indexing has just inserted a null child under this name. It must go again, or
        // DeleteSubKey would take it for a subkey and refuse to delete the parent. The reference
        // child is dead after this, hence the immediate return.
        key->children.erase(Fold(part));
        return nullptr;
      }
      child = std::make_unique<Key>();
    }
    key = child.get();
  }
  return key;
}

MemoryRegistry::Handle* MemoryRegistry::Lookup(RegistryKey key) {
  auto it = handles_.find(key);
  return it == handles_.end() ? nullptr : &it->second;
}

int32_t MemoryRegistry::OpenKey(RootKey root,
                                std::string_view path,
                                KeyRights rights,
                                RegistryKey& key) {
  if (!IsRealRoot(root)) {
    return kErrorInvalidHandle;
  }
  Key* found = Find(root, path, false);
  if (found == nullptr) {
    return kErrorFileNotFound;
  }
  // Numbers count up and are not reused, so a closed handle stays invalid. On failure the caller's
  // key is left untouched.
  key = next_handle_++;
  handles_[key] = Handle{found, rights};
  return kErrorSuccess;
}

int32_t MemoryRegistry::CreateKey(RootKey root,
                                  std::string_view path,
                                  KeyRights rights,
                                  RegistryKey& key) {
  if (!IsRealRoot(root)) {
    return kErrorInvalidHandle;
  }
  key = next_handle_++;
  // An existing key is opened with its values intact, and missing keys along the path are made, so
  // success does not tell which of the two happened.
  handles_[key] = Handle{Find(root, path, true), rights};
  return kErrorSuccess;
}

int32_t MemoryRegistry::QueryValue(RegistryKey key,
                                   std::string_view name,
                                   std::span<uint8_t> buffer,
                                   uint32_t& size) {
  Handle* handle = Lookup(key);
  if (handle == nullptr) {
    return kErrorInvalidHandle;
  }
  if (!HasRight(handle->rights, KeyRights::kQueryValue)) {
    return kErrorAccessDenied;
  }
  auto it = handle->key->values.find(Fold(name));
  if (it == handle->key->values.end()) {
    return kErrorFileNotFound;
  }
  const std::string& data = it->second.data;
  // Set before the capacity check, so a caller that gets kErrorMoreData learns how many bytes to
  // provide. Earlier failures leave size alone.
  size = static_cast<uint32_t>(data.size());
  if (data.size() > buffer.size()) {
    return kErrorMoreData;
  }
  // An empty buffer may have a null pointer, which memcpy must not be given even for zero bytes.
  if (!data.empty()) {
    std::memcpy(buffer.data(), data.data(), data.size());
  }
  return kErrorSuccess;
}

int32_t MemoryRegistry::SetValue(RegistryKey key,
                                 std::string_view name,
                                 uint32_t type,
                                 std::span<const uint8_t> data) {
  Handle* handle = Lookup(key);
  if (handle == nullptr) {
    return kErrorInvalidHandle;
  }
  if (!HasRight(handle->rights, KeyRights::kSetValue)) {
    return kErrorAccessDenied;
  }
  std::string bytes(data.begin(), data.end());
  if (type == kRegSz || type == kRegExpandSz) {
    // Text gains a terminator that counts as data: abc is stored, and reported by QueryValue, as 4
    // bytes.
    bytes.push_back('\0');
  }
  handle->key->values[Fold(name)] = Value{type, std::move(bytes)};
  return kErrorSuccess;
}

int32_t MemoryRegistry::DeleteValue(RegistryKey key, std::string_view name) {
  Handle* handle = Lookup(key);
  if (handle == nullptr) {
    return kErrorInvalidHandle;
  }
  if (!HasRight(handle->rights, KeyRights::kSetValue)) {
    return kErrorAccessDenied;
  }
  return handle->key->values.erase(Fold(name)) == 1 ? kErrorSuccess : kErrorFileNotFound;
}

// The name is one direct child, not a path to split. The child's values go with it, but its own
// subkeys block the deletion.
int32_t MemoryRegistry::DeleteSubKey(RegistryKey key, std::string_view name) {
  Handle* handle = Lookup(key);
  if (handle == nullptr) {
    return kErrorInvalidHandle;
  }
  auto it = handle->key->children.find(Fold(name));
  if (it == handle->key->children.end()) {
    return kErrorFileNotFound;
  }
  if (!it->second->children.empty()) {
    return kErrorAccessDenied;
  }
  handle->key->children.erase(it);
  return kErrorSuccess;
}

int32_t MemoryRegistry::CloseKey(RegistryKey key) {
  return handles_.erase(key) == 1 ? kErrorSuccess : kErrorInvalidHandle;
}

bool MemoryRegistry::FileMatchingPatternExists(std::string_view pattern) {
  // The pattern is compared as a plain path; wildcards are not expanded.
  return ini_files_.contains(std::string(pattern));
}

std::string MemoryRegistry::ReadProfileText(std::string_view file,
                                            std::string_view section,
                                            std::string_view entry,
                                            std::string_view default_text,
                                            uint32_t buffer_chars) {
  std::string text(default_text);
  // Only the default loses its trailing spaces; stored text is returned with them.
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  auto found = ini_files_.find(std::string(file));
  if (found != ini_files_.end()) {
    auto it = found->second.find(Fold(section) + "\n" + Fold(entry));
    if (it != found->second.end()) {
      text = it->second;
    }
  }
  // Counts UTF-16 units as the system does: 4-byte UTF-8 sequences take two.
  size_t units = 0;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<uint8_t>(text[i]);
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    size_t weight = length == 4 ? 2 : 1;
    // One unit is kept back for the terminator. With buffer_chars 4, a letter and a 4-byte
    // character fill the 3 units, and a following letter is cut off. A character that does not fit
    // whole is left out whole.
    if (units + weight > buffer_chars - 1) {
      break;
    }
    units += weight;
    i += length;
  }
  // A sequence cut short at the end of the text can carry i past the last byte, and resize would
  // then pad with NULs.
  text.resize(std::min(i, text.size()));
  return text;
}

uint32_t MemoryRegistry::ReadProfileNumber(std::string_view file,
                                           std::string_view section,
                                           std::string_view entry,
                                           int32_t default_value) {
  std::string text = ReadProfileText(file, section, entry, "", 30);
  // A missing entry and an empty one look the same here, and both give the default. Text without
  // digits, such as abc, gives 0 instead.
  if (text.empty()) {
    return static_cast<uint32_t>(default_value);
  }
  size_t i = 0;
  while (i < text.size() && static_cast<uint8_t>(text[i]) <= ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t base = 10;
  // Only a lowercase x selects base 16: 0x1F gives 31, while 0X1F stops at the X and gives 0.
  if (i + 1 < text.size() && text[i] == '0' && text[i + 1] == 'x') {
    base = 16;
    i += 2;
  }
  uint32_t total = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    // Larger than both bases, so any character that is not a digit ends the number: 12abc gives
    // 12.
    uint32_t digit = 99;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    }
    if (digit >= base) {
      break;
    }
    // Unsigned arithmetic wraps at 2^32, so 4294967297 gives 1.
    total = total * base + digit;
  }
  // A negative number comes back as its two's complement: -12 gives 4294967284, which a cast to
  // int32_t turns into -12 again.
  return negative ? 0u - total : total;
}

int32_t MemoryRegistry::WriteProfileText(std::string_view file,
                                         std::string_view section,
                                         std::string_view entry,
                                         std::string_view text) {
  // Creates the file if needed. The line break keeps the names apart, so section AB with entry C
  // differs from section A with entry BC.
  ini_files_[std::string(file)][Fold(section) + "\n" + Fold(entry)] = std::string(text);
  return kErrorSuccess;
}

}  // namespace kt
