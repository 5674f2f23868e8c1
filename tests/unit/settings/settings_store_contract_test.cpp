// The cases every backend of the settings store must pass with the same statuses: the
// in-memory fake, the hive files and, under Wine, the real registry.

#include <array>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "settings/mdl_registry.h"
#include "settings/settings_backend.h"

namespace kt {

// Draws from the full 32-bit range and appends it as exactly eight hex digits, so that separate
// backends, and separate runs against a lasting registry, are very unlikely to share a key.
std::string RandomTestKey() {
  std::random_device device;
  std::uniform_int_distribution<uint32_t> digits;
  char text[9] = {};
  static constexpr char kHex[] = "0123456789abcdef";
  uint32_t number = digits(device);
  // Fills from the right, lowest four bits first, so small numbers keep their leading zeros:
  // 0x1A2B becomes "00001a2b". text[8] is not touched and stays the terminator.
  for (int i = 7; i >= 0; --i) {
    text[i] = kHex[number & 0xF];
    number >>= 4;
  }
  return std::string("Software\\Korvel Software\\Korvel-Tavio-Tests\\") + text;
}

namespace {

using Written = std::variant<double, std::string, bool>;
using Read = std::variant<int32_t, std::string, bool>;

// Picks the WriteSetting overload from the alternative held, not from `kind`, so a table row can
// pair a type with an unknown kind. A new alternative in Written needs its own branch: without one
// it reaches std::get<bool>, which throws.
int32_t WriteAny(const mdlRegistry& store,
                 std::string_view root,
                 std::string_view key,
                 std::string_view name,
                 std::string_view kind,
                 const Written& value) {
  if (const auto* number = std::get_if<double>(&value)) {
    return store.WriteSetting(root, key, name, kind, *number);
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return store.WriteSetting(root, key, name, kind, std::string_view(*text));
  }
  return store.WriteSetting(root, key, name, kind, std::get<bool>(value));
}

// Reads into an output of the same type as `default_value`.
int32_t ReadAny(const mdlRegistry& store,
                std::string_view root,
                std::string_view key,
                std::string_view name,
                std::string_view kind,
                const Read& default_value,
                Read& value) {
  // Each output starts as zero, empty or false, so a non-zero or non-empty default that comes back
  // was put there by the store. Assigning `out` also sets which alternative `value` holds, which
  // the callers' comparison depends on.
  int32_t status = 0;
  if (const auto* number = std::get_if<int32_t>(&default_value)) {
    int32_t out = 0;
    status = store.ReadSetting(root, key, name, kind, *number, out);
    value = out;
  } else if (const auto* text = std::get_if<std::string>(&default_value)) {
    std::string out;
    status = store.ReadSetting(root, key, name, kind, std::string_view(*text), out);
    value = out;
  } else {
    bool out = false;
    status = store.ReadSetting(root, key, name, kind, std::get<bool>(default_value), out);
    value = out;
  }
  return status;
}

// The stored bytes of a value, read past the store.
std::string RawBytes(RegistryApi& registry, std::string_view key_path, std::string_view name) {
  // The key is opened directly through the registry, so a mistake made alike in the store's
  // writing and reading cannot hide. When the open fails there is no key to close, hence the early
  // return.
  RegistryKey key = 0;
  if (registry.OpenKey(RootKey::kCurrentUser, key_path, KeyRights::kQueryValue, key) != 0) {
    return "<no key>";
  }
  uint32_t size = 0;
  std::string bytes;
  // The first query passes no buffer and only learns the size. Data of any length answers
  // kErrorMoreData and is fetched by the second query; a value with no data gives 0 at once and
  // leaves `bytes` empty.
  int32_t status = registry.QueryValue(key, name, {}, size);
  if (status == kErrorMoreData) {
    std::vector<uint8_t> buffer(size);
    status = registry.QueryValue(key, name, buffer, size);
    bytes.assign(buffer.begin(), buffer.end());
  }
  // Reached on success and on a failed query alike, so the key does not stay open. A failed status
  // is returned as text, such as "<status 2>", which a mismatch then prints.
  registry.CloseKey(key);
  return status == 0 ? bytes : "<status " + std::to_string(status) + ">";
}

// One write followed by one read of the same value. `expected` must hold the same alternative as
// `default_value`, since ReadAny chooses its output type from the default. The write and read
// kinds may differ, which is how the rows cover reading a value as another kind.
struct RoundTrip {
  const char* name;
  std::string_view root;
  std::string_view write_kind;
  Written written;
  int32_t write_status;
  std::string_view read_kind;
  Read default_value;
  int32_t read_status;
  Read expected;
};

// Holds quotes, a backslash, an equals sign, brackets, a tab and both LF and CRLF. A backend that
// keeps its values in a line-based file has to escape these to return the text unchanged.
const std::string kAwkward = "say \"hi\" \\ a=b [sec] ]x[\nnext\tline\r\nend";
const std::string kChinese = "C:\\图片\\休息一会～.jpg";

TEST_P(SettingsStoreContract, WrittenValuesReadBackByKind) {
  // Rows that cross kinds depend on the stored sizes. "abcdefgh" takes 9 bytes with its terminator
  // and does not fit a 4-byte number, and a 4-byte number does not fit a 2-byte Boolean: both give
  // 234 and the default. The other way round fits: true is FF FF, which fills the low half of the
  // number and reads as 65535, not -1.
  const RoundTrip kCases[] = {
      {"text", "HKCU", "S", std::string("hello"), 0, "S", std::string("dflt"), 0,
       std::string("hello")},
      {"lower-case kind and root", "hkcu", "s", std::string("low"), 0, "s", std::string("d"), 0,
       std::string("low")},
      {"mixed-case root", "HkCu", "S", std::string("mixed"), 0, "S", std::string("d"), 0,
       std::string("mixed")},
      {"Chinese text", "HKCU", "S", kChinese, 0, "S", std::string(), 0, kChinese},
      {"awkward characters", "HKCU", "S", kAwkward, 0, "S", std::string(), 0, kAwkward},
      {"empty text", "HKCU", "S", std::string(), 0, "S", std::string("dflt"), 0, std::string()},
      {"number", "HKCU", "D", 5400.0, 0, "D", int32_t{7}, 0, int32_t{5400}},
      {"lower-case number kind", "HKCU", "d", 600.0, 0, "d", int32_t{7}, 0, int32_t{600}},
      {"minus one", "HKCU", "D", -1.0, 0, "D", int32_t{7}, 0, int32_t{-1}},
      {"half rounds to even below", "HKCU", "D", 2.5, 0, "D", int32_t{7}, 0, int32_t{2}},
      {"half rounds to even above", "HKCU", "D", 3.5, 0, "D", int32_t{7}, 0, int32_t{4}},
      {"negative half", "HKCU", "D", -2.5, 0, "D", int32_t{7}, 0, int32_t{-2}},
      {"largest number", "HKCU", "D", 32767.0, 0, "D", int32_t{7}, 0, int32_t{32767}},
      {"smallest number", "HKCU", "D", -32768.0, 0, "D", int32_t{7}, 0, int32_t{-32768}},
      {"40000 stores nothing", "HKCU", "D", 40000.0, 99, "D", int32_t{7}, 2, int32_t{7}},
      {"32767.5 rounds out of range", "HKCU", "D", 32767.5, 99, "D", int32_t{7}, 2, int32_t{7}},
      {"true", "HKCU", "B", true, 0, "B", false, 0, true},
      {"false", "HKCU", "b", false, 0, "b", true, 0, false},
      {"number read as text of its digits", "HKCU", "S", std::string("5400"), 0, "S", int32_t{7}, 0,
       int32_t{5400}},
      {"text too long for a number", "HKCU", "S", std::string("abcdefgh"), 0, "D", int32_t{7}, 234,
       int32_t{7}},
      {"number too long for a Boolean", "HKCU", "D", 1.0, 0, "B", false, 234, false},
      {"Boolean read as a number", "HKCU", "B", true, 0, "D", int32_t{7}, 0, int32_t{65535}},
      {"unknown kind writes nothing", "HKCU", "X", std::string("x"), 0, "S", std::string("d"), 2,
       std::string("d")},
      {"unknown kind reads nothing", "HKCU", "S", std::string("there"), 0, "Q", std::string("d"), 0,
       std::string("d")},
  };
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey() + "\\Round trips";
  int index = 0;
  for (const RoundTrip& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row gets a value name of its own. Rows whose write is refused expect to find nothing
    // afterwards, so with a shared name they would read the previous row's value instead of status
    // 2 and the default.
    std::string name = "Value " + std::to_string(index++);
    EXPECT_EQ(WriteAny(store, c.root, key, name, c.write_kind, c.written), c.write_status);
    Read value;
    EXPECT_EQ(ReadAny(store, c.root, key, name, c.read_kind, c.default_value, value),
              c.read_status);
    // Variants compare equal only when they hold the same alternative, so this checks the output's
    // type as well as its value.
    EXPECT_EQ(value, c.expected);
  }
}

// Pins the exact bytes, because round trips alone would still pass if the store changed its format
// in both directions at once. Settings already stored in this form depend on it.
TEST_P(SettingsStoreContract, ValuesAreStoredInTheRegistryForm) {
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey();
  struct Case {
    const char* name;
    std::string_view kind;
    Written value;
    std::string bytes;
  };
  // Numbers are four bytes, lowest first: 5400 is 0x1518, so 18 15 00 00. Negative ones are two's
  // complement, Booleans take two bytes, and text keeps its terminating zero. The lengths are
  // given explicitly because a string built from a plain literal would stop at the first zero
  // byte.
  const Case kCases[] = {
      {"5400", "D", 5400.0, std::string("\x18\x15\x00\x00", 4)},
      {"-1", "D", -1.0, std::string("\xFF\xFF\xFF\xFF", 4)},
      {"-2", "D", -2.0, std::string("\xFE\xFF\xFF\xFF", 4)},
      {"true", "B", true, std::string("\xFF\xFF", 2)},
      {"false", "B", false, std::string("\x00\x00", 2)},
      {"text", "S", std::string("ab"), std::string("ab\0", 3)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(WriteAny(store, "HKCU", key, c.name, c.kind, c.value), 0);
    EXPECT_EQ(RawBytes(backend_->Registry(), key, c.name), c.bytes);
  }
  // The rows above have created the key, so this shows a missing value (2) and not "<no key>".
  EXPECT_EQ(RawBytes(backend_->Registry(), key, "never"), "<status 2>");
}

TEST_P(SettingsStoreContract, EmptyDataReadsAsEmptyText) {
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey();
  // Makes the key and a value holding four bytes, so there is a key to open below. SetValue then
  // replaces that data with none at all, a state that this test reaches by going round the store.
  ASSERT_EQ(store.WriteSetting("HKCU", key, "Nothing", "D", 0.0), 0);
  RegistryKey opened = 0;
  ASSERT_EQ(backend_->Registry().OpenKey(RootKey::kCurrentUser, key, KeyRights::kSetValue, opened),
            0);
  EXPECT_EQ(backend_->Registry().SetValue(opened, "Nothing", kRegBinary, {}), 0);
  EXPECT_EQ(backend_->Registry().CloseKey(opened), 0);
  std::string text;
  // A value with no data still counts as present: the status is 0, and the results are "" and 0
  // instead of the defaults "dflt" and 7.
  EXPECT_EQ(store.ReadSetting("HKCU", key, "Nothing", "S", std::string_view("dflt"), text), 0);
  EXPECT_EQ(text, "");
  int32_t number = 0;
  EXPECT_EQ(store.ReadSetting("HKCU", key, "Nothing", "D", int32_t{7}, number), 0);
  EXPECT_EQ(number, 0);
}

TEST_P(SettingsStoreContract, MissingValuesAndKeysGiveTwoAndTheDefault) {
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey();
  ASSERT_EQ(store.WriteSetting("HKCU", key, "Present", "S", std::string_view("here")), 0);
  // Covers an existing key without the value, a missing subkey, and a path with two missing
  // levels. All three must look the same to a caller.
  for (const std::string& path : {key, key + "\\No such key", key + "\\a\\b"}) {
    SCOPED_TRACE(path);
    std::string text;
    EXPECT_EQ(store.ReadSetting("HKCU", path, "Absent", "S", std::string_view("dflt"), text), 2);
    EXPECT_EQ(text, "dflt");
    // Starts at a value other than the default, as does `flag` below, so the checks prove that the
    // store filled in the default even though the status is not 0.
    int32_t number = 0;
    EXPECT_EQ(store.ReadSetting("HKCU", path, "Absent", "D", int32_t{45}, number), 2);
    EXPECT_EQ(number, 45);
    bool flag = false;
    EXPECT_EQ(store.ReadSetting("HKCU", path, "Absent", "B", true, flag), 2);
    EXPECT_TRUE(flag);
  }
}

TEST_P(SettingsStoreContract, WritingReplacesAndNamesIgnoreLetterCase) {
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey() + "\\Case";
  ASSERT_EQ(store.WriteSetting("HKCU", key, "BusyExpired", "D", 2700.0), 0);
  // Spelled differently but the same value, so it replaces 2700. The read below changes the case
  // of the key and the name once more and must find 3600.
  ASSERT_EQ(store.WriteSetting("HKCU", key, "BUSYEXPIRED", "D", 3600.0), 0);
  int32_t number = 0;
  EXPECT_EQ(store.ReadSetting("HKCU", backend_->TestKey() + "\\CASE", "busyexpired", "D",
                              int32_t{0}, number),
            0);
  EXPECT_EQ(number, 3600);
  // A value keeps the kind it was last written with.
  ASSERT_EQ(store.WriteSetting("HKCU", key, "BusyExpired", "S", std::string_view("x")), 0);
  EXPECT_EQ(store.ReadSetting("HKCU", key, "BusyExpired", "D", int32_t{1}, number), 0);
  // "x" is stored as 78 00. Those two bytes fit into the four of a number and the rest stay zero,
  // giving 0x78, or 120.
  EXPECT_EQ(number, 'x');
}

TEST_P(SettingsStoreContract, AwkwardNamesSurvive) {
  mdlRegistry store(backend_->Registry());
  // "" is the key's default value.
  const std::string names[] = {"say \"hi\"", "back\\slash", "a=b",      "[section]", "]x[",
                               "休息一会",   "@",           " padded ", ""};
  std::string key = backend_->TestKey() + "\\Names [x] = \"q\" 中文";
  // All names are written before any is read. If two of them shared a slot, say "@" and the
  // default value "", the later write would replace the earlier text and the second loop would see
  // the wrong name after "v:".
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(store.WriteSetting("HKCU", key, name, "S", std::string_view("v:" + name)), 0);
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string text;
    EXPECT_EQ(store.ReadSetting("HKCU", key, name, "S", std::string_view(), text), 0);
    EXPECT_EQ(text, "v:" + name);
  }
}

TEST_P(SettingsStoreContract, DeletingWhatIsNotThereGivesZero) {
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey() + "\\Deletes";
  ASSERT_EQ(store.WriteSetting("HKCU", key, "Doomed", "S", std::string_view("x")), 0);
  // Writing and then deleting a value leaves the key "Empty" with neither values nor subkeys,
  // ready for the key deletion further down. The write after that creates "Parent" only as a step
  // on the way to "Child".
  ASSERT_EQ(store.WriteSetting("HKCU", key + "\\Empty", "Kept", "D", 1.0), 0);
  ASSERT_EQ(store.DeleteSettingValue("HKCU", key + "\\Empty", "Kept"), 0);
  ASSERT_EQ(store.WriteSetting("HKCU", key + "\\Parent\\Child", "V", "D", 1.0), 0);

  EXPECT_EQ(store.DeleteSettingValue("HKCU", key, "Doomed"), 0);
  std::string text;
  EXPECT_EQ(store.ReadSetting("HKCU", key, "Doomed", "S", std::string_view("gone"), text), 2);
  EXPECT_EQ(text, "gone");
  EXPECT_EQ(store.DeleteSettingValue("HKCU", key, "Doomed"), 0) << "again";
  EXPECT_EQ(store.DeleteSettingValue("hkcu", key + "\\No such key", "Doomed"), 0);

  // An empty name or a lone backslash must be refused, since joining it to `key` could otherwise
  // address `key` itself. This differs from a proper name that does not exist, which counts as
  // already deleted and gives 0.
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key, ""), 99) << "no name is not the key itself";
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key, "\\"), 99);
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key, "No such subkey"), 0);
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key + "\\No such key", "Empty"), 0);
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key, "empty"), 0) << "a key with no subkeys";
  int32_t number = 0;
  EXPECT_EQ(store.ReadSetting("HKCU", key + "\\Empty", "Kept", "D", int32_t{3}, number), 2);

  // A key that still has subkeys is refused and stays.
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key, "Parent"), 5);
  EXPECT_EQ(store.ReadSetting("HKCU", key + "\\Parent\\Child", "V", "D", int32_t{3}, number), 0);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key + "\\Parent", "Child"), 0);
  EXPECT_EQ(store.DeleteSettingKey("HKCU", key, "Parent"), 0);
  EXPECT_EQ(store.ReadSetting("HKCU", key + "\\Parent\\Child", "V", "D", int32_t{3}, number), 2);
}

TEST_P(SettingsStoreContract, AnUnrecognisedRootGivesNinetyNineEverywhere) {
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey();
  // The long form of a root's name is not accepted, nor is a path to an INI file that does not
  // exist. Writing to such a path gives 99 and does not create the file.
  for (std::string_view root : {"HKCX", "HKEY_CURRENT_USER", "", "no-such-file.ini"}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(store.RootKeyHandle(root), RootKey::kUnrecognised);
    EXPECT_EQ(store.WriteSetting(root, key, "V", "S", std::string_view("x")), 99);
    EXPECT_EQ(store.WriteSetting(root, key, "V", "D", 1.0), 99);
    std::string text;
    // Even with no usable root the output receives the default, so a caller that ignores the
    // status still gets a sensible value.
    EXPECT_EQ(store.ReadSetting(root, key, "V", "S", std::string_view("dflt"), text), 99);
    EXPECT_EQ(text, "dflt");
    int32_t number = 0;
    EXPECT_EQ(store.ReadSetting(root, key, "V", "D", int32_t{5}, number), 99);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(store.DeleteSettingValue(root, key, "V"), 99);
    EXPECT_EQ(store.DeleteSettingKey(root, key, "V"), 99);
  }
  EXPECT_EQ(store.RootKeyHandle("hkcu"), RootKey::kCurrentUser);
  EXPECT_EQ(store.RootKeyHandle("HKLM"), RootKey::kLocalMachine);
  EXPECT_EQ(store.RootKeyHandle("hku"), RootKey::kUsers);
  EXPECT_EQ(store.RootKeyHandle("HKDD"), RootKey::kDynData);
  EXPECT_EQ(store.RootKeyHandle("hkcc"), RootKey::kCurrentConfig);
  EXPECT_EQ(store.RootKeyHandle("HKCR"), RootKey::kClassesRoot);
}

TEST_P(SettingsStoreContract, OtherRootsDoWhatTheirPlatformDoes) {
  mdlRegistry store(backend_->Registry());
  std::string key = backend_->TestKey();
  for (std::string_view root : {"HKLM", "HKU", "HKCC", "HKDD", "HKCR"}) {
    SCOPED_TRACE(root);
    // nullopt means the backend cannot predict the outcome, so that root is skipped without any
    // check.
    std::optional<RootOutcome> known = backend_->OtherRoot(root);
    if (!known) {
      continue;
    }
    RootOutcome expected = *known;
    // The text written is the root's own abbreviation, so what comes back can be told apart from
    // the text of another root. When the read is expected to fail, the default must come back
    // instead.
    EXPECT_EQ(store.WriteSetting(root, key, "Other", "S", std::string_view(root)),
              expected.write_status);
    std::string text;
    EXPECT_EQ(store.ReadSetting(root, key, "Other", "S", std::string_view("dflt"), text),
              expected.read_status);
    EXPECT_EQ(text, expected.read_status == 0 ? std::string(root) : std::string("dflt"));
  }
}

// The root argument is a file path here, the key is the section and the value name is the entry.
// Several statuses differ from those of a registry root, so callers cannot use status 2 to detect
// a missing entry.
TEST_P(SettingsStoreContract, AnIniFileStandsInForARoot) {
  mdlRegistry store(backend_->Registry());
  std::string ini = backend_->MakeIniFile("settings.ini");
  ASSERT_EQ(store.RootKeyHandle(ini), RootKey::kIniFile);

  EXPECT_EQ(store.WriteSetting(ini, "Main", "Clips", "S", std::string_view("a|b")), 0);
  std::string text;
  EXPECT_EQ(store.ReadSetting(ini, "MAIN", "clips", "s", std::string_view("dflt"), text), 0);
  EXPECT_EQ(text, "a|b");
  EXPECT_EQ(store.ReadSetting(ini, "Main", "Missing", "S", std::string_view("dflt"), text), 0);
  EXPECT_EQ(text, "dflt") << "a missing entry gives the default, and status 0";
  EXPECT_EQ(store.ReadSetting(ini, "Missing", "Clips", "S", std::string_view("dflt"), text), 0);
  EXPECT_EQ(text, "dflt");

  EXPECT_EQ(store.WriteSetting(ini, "Main", "Chinese", "S", std::string_view(kChinese)), 0);
  EXPECT_EQ(store.ReadSetting(ini, "Main", "Chinese", "S", std::string_view(), text), 0);
  EXPECT_EQ(text, kChinese);

  // Only texts are written to an INI file; a line break would break the line.
  EXPECT_EQ(store.WriteSetting(ini, "Main", "Number", "D", 5.0), 99);
  EXPECT_EQ(store.WriteSetting(ini, "Main", "Flag", "B", true), 99);
  EXPECT_EQ(store.WriteSetting(ini, "Main", "Broken", "S", std::string_view("a\nb=c")), 99);

  // Numbers are read with the profile functions' integer parsing.
  struct Number {
    const char* text;
    int32_t expected;
  };
  // Parsing skips leading blanks, takes an optional sign and stops at the first character that
  // does not belong: "12abc" gives 12 and "3.9" gives 3. A 0x prefix switches to hexadecimal, so
  // "0x1A" is 26. Text with no leading digits gives 0 with status 0, not the default 77.
  const Number kNumbers[] = {{"5400", 5400}, {"12abc", 12}, {"abc", 0}, {"-5", -5},
                             {"  42 ", 42},  {"0x1A", 26},  {"+7", 7},  {"3.9", 3}};
  for (const Number& n : kNumbers) {
    SCOPED_TRACE(n.text);
    ASSERT_EQ(store.WriteSetting(ini, "Numbers", "N", "S", std::string_view(n.text)), 0);
    // Starts at 99, which no row expects, so a 0 for "abc" has to come from the read.
    int32_t number = 99;
    EXPECT_EQ(store.ReadSetting(ini, "Numbers", "N", "D", int32_t{77}, number), 0);
    EXPECT_EQ(number, n.expected);
  }
  int32_t number = 99;
  EXPECT_EQ(store.ReadSetting(ini, "Numbers", "Missing", "D", int32_t{77}, number), 0);
  EXPECT_EQ(number, 0) << "a missing entry reads as 0, not the default";

  // At most 254 characters come back.
  std::string long_text(300, 'x');
  // The limit counts characters, not UTF-8 bytes. After 250 single-byte characters come six of
  // three bytes each, so 254 characters end after the fourth of them, at byte 262. Counting bytes
  // would cut inside the second one.
  long_text.replace(250, 6, "休息一会～～");
  ASSERT_EQ(store.WriteSetting(ini, "Main", "Long", "S", std::string_view(long_text)), 0);
  EXPECT_EQ(store.ReadSetting(ini, "Main", "Long", "S", std::string_view(), text), 0);
  EXPECT_EQ(text, long_text.substr(0, 250) + "休息一会");

  // Deleting leaves the entry, empty; keys cannot be deleted from a file.
  EXPECT_EQ(store.DeleteSettingValue(ini, "Main", "Clips"), 0);
  // The entry is still found, so its empty text comes back and not "dflt". In a registry root the
  // same deletion makes the next read give 2 and the default.
  EXPECT_EQ(store.ReadSetting(ini, "Main", "Clips", "S", std::string_view("dflt"), text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(store.DeleteSettingValue(ini, "Main", "Never there"), 0);
  // The emptied entry is one line too: a name with a line break would write entries of its own.
  EXPECT_EQ(store.DeleteSettingValue(ini, "Main", "X\n[Injected]\nY=injected"), 99);
  EXPECT_EQ(store.DeleteSettingValue(ini, "Main\n[Injected]", "Y"), 99);
  // Reads the section that the refused names would have started, to show that 99 also means
  // nothing was written.
  EXPECT_EQ(store.ReadSetting(ini, "Injected", "Y", "S", std::string_view("dflt"), text), 0);
  EXPECT_EQ(text, "dflt");
  EXPECT_EQ(store.DeleteSettingKey(ini, "Main", "Clips"), 6);
}

}  // namespace
}  // namespace kt
