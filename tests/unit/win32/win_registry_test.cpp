#include "platform/win32/win_registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/utf16_text.h"
#include "settings/mdl_registry.h"
#include "settings/profile_fixture_cases.h"
#include "settings/settings_backend.h"
#include "under_wine.h"

namespace kt::win32 {
namespace {

namespace fs = std::filesystem;

std::wstring Wide(std::string_view text) {
  return TryWiden(text).value_or(L"");
}

fs::path MakeTempFolder() {
  // 44 is the length of `Software\Korvel Software\Korvel-Tavio-Tests\` with its last backslash, so
  // the cut leaves just what follows that prefix. `substr` throws if the key is shorter than that.
  fs::path folder = fs::temp_directory_path() / ("kt-registry-test-" + RandomTestKey().substr(44));
  fs::create_directories(folder);
  return folder;
}

std::string Utf8Path(const fs::path& path) {
  return TryNarrow(path.wstring()).value_or("");
}

// The real registry, on a throw-away key under every root that is removed afterwards.
class RealRegistryBackend : public SettingsBackend {
 public:
  ~RealRegistryBackend() override {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG,
                      HKEY_CLASSES_ROOT}) {
      RegDeleteTreeW(root, Wide(key_).c_str());
      // Removes the shared parent key too, but only once it is empty: `RegDeleteKeyW` fails while
      // subkeys remain, so keys of another run in progress survive. Results are ignored, as a test
      // need not have created a key under each root.
      RegDeleteKeyW(root, L"Software\\Korvel Software\\Korvel-Tavio-Tests");
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  RegistryApi& Registry() override { return registry_; }
  std::string TestKey() const override { return key_; }
  std::string MakeIniFile(std::string_view name) override {
    // With a UTF-16 byte-order mark the profile functions keep every character.
    fs::path path = folder_ / std::string(name);
    std::ofstream(path, std::ios::binary) << "\xFF\xFE";
    return Utf8Path(path);
  }
  std::optional<RootOutcome> OtherRoot(std::string_view abbreviation) const override {
    // Wine grants every right the registry has, so the machine-wide roots are writable
    // there, and it still keeps HKEY_DYN_DATA. On Windows that root went with Windows 9x,
    // and what the others allow depends on the account that runs the tests.
    if (!RunningUnderWine()) {
      return abbreviation == "HKDD" ? std::optional<RootOutcome>(
                                          RootOutcome{ERROR_INVALID_HANDLE, ERROR_INVALID_HANDLE})
                                    : std::nullopt;
    }
    return RootOutcome{0, 0};
  }

 private:
  WinRegistry registry_;
  std::string key_ = RandomTestKey();
  fs::path folder_ = MakeTempFolder();
};

// The factory builds a new backend on each call, with its own key and folder, so the contract's
// tests share no stored values through it.
INSTANTIATE_TEST_SUITE_P(
    RealRegistry,
    SettingsStoreContract,
    testing::Values(BackendParam{
        "RealRegistry", [] { return std::unique_ptr<SettingsBackend>(new RealRegistryBackend); }}),
    BackendName());

class WinRegistryTest : public testing::Test {
 protected:
  // Runs even when an ASSERT has left the test body early, so the key does not stay behind.
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(key_).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Korvel Software\\Korvel-Tavio-Tests");
  }
  std::string key_ = RandomTestKey();
};

TEST_F(WinRegistryTest, TextStaysCompatibleWithAnsiCalls) {
  WinRegistry registry;
  mdlRegistry store(registry);
  HKEY key = nullptr;
  std::string ansi_key(key_);
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, ansi_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Written as an ANSI program writes it: the text's length, without the zero.
  const char kPath[] = "C:\\pics\\a b.jpg";
  ASSERT_EQ(RegSetValueExA(key, "Clips", 0, REG_SZ, reinterpret_cast<const BYTE*>(kPath),
                           sizeof kPath - 1),
            ERROR_SUCCESS);
  std::string text;
  EXPECT_EQ(store.ReadSetting("HKCU", key_, "Clips", "S", std::string_view(), text), 0);
  EXPECT_EQ(text, kPath);

  ASSERT_EQ(store.WriteSetting("HKCU", key_, "Back", "S", std::string_view("C:\\x\\y.jpg")), 0);
  char buffer[64] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Back", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(buffer, "C:\\x\\y.jpg");
  // `sizeof` counts the closing zero: 10 characters and the zero make 11 bytes. The store must
  // thus write the terminator, unlike the ANSI write above, which left it out.
  EXPECT_EQ(size, sizeof "C:\\x\\y.jpg");

  // And a text beyond any ANSI code page is kept whole through the wide calls.
  ASSERT_EQ(store.WriteSetting("HKCU", key_, "Wide", "S", std::string_view("休息 😀")), 0);
  wchar_t wide[16] = {};
  // `size` is both input and output, and the last query left 11 in it. It must again hold the
  // buffer's size in bytes, here 32; the text needs 12: two characters, a space, a surrogate pair
  // and the zero.
  size = sizeof wide;
  ASSERT_EQ(RegQueryValueExW(key, L"Wide", nullptr, &type, reinterpret_cast<BYTE*>(wide), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(wide), L"休息 \U0001F600");
  RegCloseKey(key);
}

class RecordingFailures : public StoreFailureListener {
 public:
  void OnStoreFailure(const StoreFailure& failure) override { failures.push_back(failure); }
  std::vector<StoreFailure> failures;
};

// A write that the system refuses is told with the key's full name and the system's reason;
// one that worked, or a value to delete that is not there, is not.
TEST_F(WinRegistryTest, TellsOfEveryWriteThatTheSystemRefused) {
  WinRegistry registry;
  RecordingFailures failures;
  registry.set_failure_listener(&failures);
  mdlRegistry store(registry);
  ASSERT_EQ(store.WriteSetting("HKCU", key_, "BusyExpired", "D", 5.0), 0);
  EXPECT_EQ(store.DeleteSettingValue("HKCU", key_, "Missing"), 0);
  EXPECT_TRUE(failures.failures.empty());

  // A key opened for reading only: the system refuses the write on that handle.
  RegistryKey key = 0;
  ASSERT_EQ(registry.OpenKey(RootKey::kCurrentUser, key_, KeyRights::kQueryValue, key), 0);
  const std::uint8_t data[] = {5, 0, 0, 0};
  EXPECT_EQ(registry.SetValue(key, "BusyExpired", kRegDword, data), ERROR_ACCESS_DENIED);
  registry.CloseKey(key);
  ASSERT_EQ(failures.failures.size(), 1u);
  EXPECT_EQ(failures.failures[0].place, StoredPlace::kSettings);
  EXPECT_EQ(failures.failures[0].file, "HKEY_CURRENT_USER\\" + key_);
  EXPECT_FALSE(failures.failures[0].reason.empty());

  ASSERT_EQ(
      registry.OpenKey(RootKey::kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\RUN",
                       KeyRights::kQueryValue, key),
      0);
  EXPECT_EQ(registry.SetValue(key, "Korvel Tavio Test", kRegSz, {}), ERROR_ACCESS_DENIED);
  registry.CloseKey(key);
  ASSERT_EQ(failures.failures.size(), 2u);
  EXPECT_EQ(failures.failures[1].place, StoredPlace::kLogOnEntry);
}

TEST_F(WinRegistryTest, AFilePatternNamesAnIniRoot) {
  fs::path folder = MakeTempFolder();
  std::ofstream(folder / "settings.ini") << "[x]\r\ny=1\r\n";
  // A folder whose name ends in `.ini`, the only match for `sub\*.ini`, shows that a pattern must
  // find a file and not just a name.
  fs::create_directories(folder / "sub" / "folder.ini");
  WinRegistry registry;
  mdlRegistry store(registry);
  std::string base = Utf8Path(folder);
  EXPECT_EQ(store.RootKeyHandle(base + "\\settings.ini"), RootKey::kIniFile);
  EXPECT_EQ(store.RootKeyHandle(base + "\\*.ini"), RootKey::kIniFile);
  EXPECT_EQ(store.RootKeyHandle(base + "\\setting?.ini"), RootKey::kIniFile);
  EXPECT_EQ(store.RootKeyHandle(base + "\\*.txt"), RootKey::kUnrecognised);
  EXPECT_EQ(store.RootKeyHandle(base + "\\sub\\*.ini"), RootKey::kUnrecognised) << "a folder";
  EXPECT_EQ(store.RootKeyHandle(base), RootKey::kUnrecognised);
  int32_t number = 0;
  // The file has `x` and `y` in lower case, so this also checks that lookups ignore case. The
  // default is 0, so the 1 can only come from the file.
  EXPECT_EQ(store.ReadSetting(base + "\\settings.ini", "X", "Y", "D", int32_t{0}, number), 0);
  EXPECT_EQ(number, 1);
  // A pattern is enough to recognise the root, but not to write through: the same `*.ini` that was
  // accepted above gives error 123 here.
  EXPECT_EQ(store.WriteSetting(base + "\\*.ini", "x", "y", "S", std::string_view("2")), 123);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

TEST_F(WinRegistryTest, TheProfileFunctionsReadTheFixtureAsTheLinuxPortDoes) {
  fs::path folder = MakeTempFolder();
  // The inner block closes both streams before the store opens the copy; otherwise its last bytes
  // could still be in the output buffer.
  fs::path ini = folder / "profile.ini";
  {
    // Under Wine the fixture's Linux path is on drive Z:.
    std::ifstream in(std::string("Z:") + KT_FIXTURES_DIR + "/settings/profile.ini",
                     std::ios::binary);
    ASSERT_TRUE(in.good());
    std::ofstream out(ini, std::ios::binary);
    // Puts a UTF-8 byte-order mark in front; the rest is the fixture byte for byte, as both
    // streams are binary.
    out << "\xEF\xBB\xBF" << in.rdbuf();
  }
  WinRegistry registry;
  mdlRegistry store(registry);
  for (const ProfileFixtureCase& c : kProfileFixtureCases) {
    // Names the section and entry in a failure message, since all cases share the same checks.
    SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.entry));
    std::string text;
    // The default ends in two blanks, so a case that falls back to it also shows what happens to
    // trailing blanks. The status must be 0 in each case.
    EXPECT_EQ(store.ReadSetting(Utf8Path(ini), c.section, c.entry, "S",
                                std::string_view("<default>  "), text),
              0);
    EXPECT_EQ(text, c.expected);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kt::win32
