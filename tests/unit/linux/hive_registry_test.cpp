/*
 * Exercises a registry that lives in files. Most tests build a HiveRegistry on a temporary config
 * folder, put an mdlRegistry on top, write and read through that, and then look at the files
 * themselves. Ordinary HKCU keys end up in korvel-tavio/hkcu.reg as reg text, values of the Run
 * key become desktop entries under autostart, and a root that is a path means an ini file. Tests
 * of a bad or foreign hive put the file in place before the registry is built. Others fork real
 * processes to show that writes are whole and do not overwrite each other.
 */
#include "platform/linux/settings_file/hive_registry.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/settings_file/autostart_entries.h"
#include "platform/linux/settings_file/private_files.h"
#include "platform/linux/settings_file/reg_text_format.h"
#include "settings/mdl_registry.h"
#include "settings/profile_fixture_cases.h"
#include "settings/settings_backend.h"
#include "ui/panel/autostart_registration.h"

namespace kt::gtk {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "Software\\Korvel Software\\Korvel-Tavio";
// Values under this key become .desktop files in the autostart folder instead of lines in the
// hive.
constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// mkdtemp replaces the X characters in place, so the pattern must be a writable array and not a
// literal. A failure gives an empty string, which the fixture's SetUp stops on.
std::string MakeTempFolder() {
  char pattern[] = "/tmp/kt-hive-test.XXXXXX";
  return mkdtemp(pattern) != nullptr ? pattern : "";
}

// Binary mode keeps CR LF and bytes that are not UTF-8 as they are. A file that cannot be opened
// reads as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates missing parent folders and replaces the content of an existing file. The stream is a
// temporary, so it is closed, and the bytes are in the file, before the function returns.
void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Gives the permission bits alone, without the file type. The -1 for a failed stat equals no mode,
// so a missing file fails the comparison.
int ModeOf(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// Lets the shared SettingsStoreContract tests run against hive files. Each instance has a
// temporary folder of its own, which holds both its config folder and its ini files and goes away
// with it.
class HiveBackend : public SettingsBackend {
 public:
  HiveBackend() : folder_(MakeTempFolder()), registry_(folder_ + "/config") {}
  ~HiveBackend() override { fs::remove_all(folder_); }
  RegistryApi& Registry() override { return registry_; }
  std::string TestKey() const override { return key_; }
  std::string MakeIniFile(std::string_view name) override {
    std::string path = folder_ + "/" + std::string(name);
    WriteText(path, "");
    return path;
  }
  std::optional<RootOutcome> OtherRoot(std::string_view /*abbreviation*/) const override {
    // Every root is a file of the user's own.
    return RootOutcome{0, 0};
  }

 private:
  // Must stay declared before registry_: members are initialised in this order, and registry_ is
  // built from this path.
  std::string folder_;
  HiveRegistry registry_;
  std::string key_ = RandomTestKey();
};

// The parameter is a function and not a backend, so a temporary folder is made when a backend is
// asked for and not when the suite is registered.
INSTANTIATE_TEST_SUITE_P(HiveFiles,
                         SettingsStoreContract,
                         testing::Values(BackendParam{
                             "HiveFiles",
                             [] { return std::unique_ptr<SettingsBackend>(new HiveBackend); }}),
                         BackendName());

// Gives each test an empty temporary folder. config_ is only a path below it and is not created
// here, so a test that starts with a write also shows that the registry makes the folders it
// needs.
class HiveRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTempFolder();
    ASSERT_FALSE(folder_.empty());
    config_ = folder_ + "/config";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Hive() const { return fs::path(config_) / "korvel-tavio" / "hkcu.reg"; }
  fs::path Autostart() const { return fs::path(config_) / "autostart"; }
  // Parses the file on disk afresh instead of asking a registry, so nothing a registry holds in
  // memory can hide damage.
  bool HiveIsClean() const { return !ParseRegText(ReadText(Hive()), "HKEY_CURRENT_USER").damaged; }
  // Lists the copies that were set aside next to the hive. The hive folder must exist, because
  // directory_iterator throws on a missing one.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(Hive().parent_path())) {
      if (entry.path().filename().string().starts_with("hkcu.reg.corrupt-")) {
        copies.push_back(entry.path());
      }
    }
    return copies;
  }

  std::string folder_;
  std::string config_;
};

TEST(HiveRegistryPlace, FollowsXdgConfigHomeWhenItIsAbsolute) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied at once, because setenv may invalidate the pointer that getenv gave.
  // Afterwards old serves only to tell whether the variable was set at all.
  std::string saved = old != nullptr ? old : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(HiveRegistry::UserConfigHome(), "/somewhere/config");
  // A relative path is ignored, and the place falls back to .config in the home folder.
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(HiveRegistry::UserConfigHome(), std::string(g_get_home_dir()) + "/.config");
  if (old != nullptr) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  HiveRegistry registry("/somewhere/config");
  EXPECT_EQ(registry.hive_folder(), "/somewhere/config/korvel-tavio");
  EXPECT_EQ(registry.autostart_folder(), "/somewhere/config/autostart");
}

TEST_F(HiveRegistryTest, FilesAndFoldersAreTheUsersAlone) {
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // Two writes are needed to create everything checked below: this one makes the hive and its lock
  // file, the next one the autostart folder and its entry.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "WakeCode", "S", std::string_view("012")), 0);
  ASSERT_EQ(store.WriteSetting("HKCU", kRunKey, "Korvel Tavio", "S",
                               std::string_view("\"/usr/bin/korvel-tavio\"")),
            0);
  // config_ did not exist before the first write, so its mode too is the registry's choice.
  EXPECT_EQ(ModeOf(config_), 0700);
  EXPECT_EQ(ModeOf(Hive().parent_path()), 0700);
  EXPECT_EQ(ModeOf(Hive()), 0600);
  EXPECT_EQ(ModeOf(Autostart()), 0700);
  EXPECT_EQ(ModeOf(registry.autostart_folder() + "/" + EntryFileName("Korvel Tavio")), 0600);
  EXPECT_EQ(ModeOf(Hive().parent_path() / "registry.lock"), 0600);
}

TEST_F(HiveRegistryTest, TheHiveIsRegTextThatKeepsEveryCharacter) {
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // 5400 is 0x1518, hence dword:00001518 in the file.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "BusyExpired", "D", 5400.0), 0);
  // A true is stored as two bytes with all bits set, hence hex:ff,ff.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "Flag", "B", true), 0);
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "TavioClips", "S",
                               std::string_view("C:\\图片\\a \"b\".jpg")),
            0);
  // A line break cannot stand in a quoted text, so this value takes the hex(1) form: UTF-16 units,
  // low byte first, so 'a' is 61,00, the break 0a,00 and 'b' 62,00, with 00,00 as the end.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "Lines", "S", std::string_view("a\nb")), 0);
  // In a name, unlike in a value, the line break is written as the escape \n within the quotes.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "Odd\nname", "S", std::string_view("x")), 0);
  // The whole file is compared, so this also fixes the layout: parent keys get sections of their
  // own even without values, and values stand in the order they were written.
  EXPECT_EQ(ReadText(Hive()),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Korvel Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Korvel Software\\Korvel-Tavio]\n"
            "\"BusyExpired\"=dword:00001518\n"
            "\"Flag\"=hex:ff,ff\n"
            "\"TavioClips\"=\"C:\\\\图片\\\\a \\\"b\\\".jpg\"\n"
            "\"Lines\"=hex(1):61,00,0a,00,62,00,00,00\n"
            "\"Odd\\nname\"=\"x\"\n");
  EXPECT_TRUE(HiveIsClean());
}

TEST_F(HiveRegistryTest, LongHexValuesWrapAndReadBack) {
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // A text that looks like the start of a wrapped hex line is still one line.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "Tricky", "S", std::string_view("=hex:00,\\")), 0);
  // This line comes right after Tricky. If the parser took Tricky's ending for a continuation, it
  // would swallow this value.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "After", "S", std::string_view("kept")), 0);
  // The line break added below forces the hex(1) form. With the two characters after it and the
  // end there are 104 units, so 208 bytes, far more than fit on one line.
  std::string text(100, 'x');
  text += "\n休息";
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "Long", "S", std::string_view(text)), 0);
  std::string file = ReadText(Hive());
  // A wrapped line ends in a comma and a backslash, and the next one begins with two spaces.
  EXPECT_NE(file.find(",\\\n  "), std::string::npos) << file;
  std::string back;
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "Long", "S", std::string_view(), back), 0);
  EXPECT_EQ(back, text);
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "Tricky", "S", std::string_view(), back), 0);
  EXPECT_EQ(back, "=hex:00,\\");
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "After", "S", std::string_view(), back), 0);
  EXPECT_EQ(back, "kept");
  EXPECT_TRUE(HiveIsClean());
}

TEST_F(HiveRegistryTest, ADamagedHiveGivesWhatItCanAndIsKeptBeforeTheFirstWrite) {
  struct Case {
    const char* fixture;
    std::vector<std::string> readable;  // of WakeCode and BusyExpired
  };
  const Case kCases[] = {
      {"truncated.reg", {"WakeCode", "BusyExpired"}},
      {"malformed.reg", {"WakeCode", "BusyExpired"}},
      {"not_a_reg_file.reg", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fixture);
    // Clears the hive and the copies of the previous case, so that the counts below belong to this
    // case alone.
    fs::remove_all(config_);
    std::string original = ReadText(fs::path(KT_FIXTURES_DIR) / "settings" / c.fixture);
    // ReadText gives an empty string for a missing fixture, which would otherwise pass for a
    // damaged hive.
    ASSERT_FALSE(original.empty());
    WriteText(Hive(), original);
    HiveRegistry registry(config_);
    mdlRegistry store(registry);

    // Runs before and after the first write, because the rewrite must neither lose a value that
    // could still be read nor bring back one that could not. A value that is found gives 0; one
    // that is not gives 2 and leaves the default in the output.
    auto check_readable = [&] {
      std::string code;
      int32_t busy = 0;
      bool has_values = !c.readable.empty();
      EXPECT_EQ(store.ReadSetting("HKCU", kKey, "WakeCode", "S", std::string_view("def"), code),
                has_values ? 0 : 2);
      EXPECT_EQ(code, has_values ? "012" : "def");
      EXPECT_EQ(store.ReadSetting("HKCU", kKey, "BusyExpired", "D", int32_t{-7}, busy),
                has_values ? 0 : 2);
      EXPECT_EQ(busy, has_values ? 2700 : -7);
      // These values are out of reach in all three fixtures, so each read must give the default.
      for (const char* lost : {"TavioClips", "RestExpired", "DelayMinute", "Updated", "Author"}) {
        std::string text;
        EXPECT_EQ(store.ReadSetting("HKCU", kKey, lost, "S", std::string_view("def"), text), 2)
            << lost;
        EXPECT_EQ(text, "def");
      }
      std::string text;
      EXPECT_EQ(store.ReadSetting("HKCU", "Software\\Other root", "Website", "S",
                                  std::string_view("def"), text),
                2);
    };
    check_readable();
    EXPECT_TRUE(CorruptCopies().empty()) << "reading changes nothing";

    // The first write replaces the damaged file, so the old bytes must be saved unchanged
    // beforehand. The copy holds the user's settings as well, and so has the same 0600 mode as the
    // hive.
    ASSERT_EQ(store.WriteSetting("HKCU", kKey, "New", "D", 1.0), 0);
    std::vector<fs::path> copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadText(copies[0]), original);
    EXPECT_EQ(ModeOf(copies[0]), 0600);
    EXPECT_TRUE(HiveIsClean());
    check_readable();
    int32_t number = 0;
    EXPECT_EQ(store.ReadSetting("HKCU", kKey, "New", "D", int32_t{0}, number), 0);
    EXPECT_EQ(number, 1);

    // The hive on disk is clean by now, so a second write must not set another copy aside.
    ASSERT_EQ(store.WriteSetting("HKCU", kKey, "Newer", "D", 2.0), 0);
    EXPECT_EQ(CorruptCopies().size(), 1u) << "a clean file needs no copy";
  }
}

// A text that holds bytes that are not UTF-8 (a picture under a folder whose name is not
// UTF-8, written by another program or by hand) is read as it is, and kept by every write of
// something else; the store itself refuses to write such text, as the system's would.
TEST_F(HiveRegistryTest, TextThatIsNotUtf8IsKeptThroughReadsAndWrites) {
  struct Case {
    const char* quoted;  // as the file holds it
    std::string text;    // as a read gives it
  };
  const Case kCases[] = {
      {"C:\\\\pics\\\\\xe9t\xe9.jpg", "C:\\pics\\\xe9t\xe9.jpg"},  // Latin-1
      {"\xff", "\xff"},                                            // no character starts so
      {"a\x80z", "a\x80z"},                                        // a lone continuation byte
      {"\xe4\xbd", "\xe4\xbd"},                                    // a character cut short
      {"\xc0\xaf", "\xc0\xaf"},                                    // an overlong "/"
      {"\xed\xa0\x80", "\xed\xa0\x80"},                            // a surrogate written as UTF-8
      {"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"},                    // above U+10FFFF
      {"图\xfe片|/p/\xe9.png", "图\xfe片|/p/\xe9.png"},            // among characters that decode
      {"\xe9\\nline two", "\xe9\nline two"},                       // with a line break
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    fs::remove_all(config_);
    // The hive is put together by hand, since the store refuses to write such text itself.
    WriteText(Hive(), std::string(kRegHeader) + "\n\n[HKEY_CURRENT_USER\\" + std::string(kKey) +
                          "]\n\"TavioClips\"=\"" + c.quoted + "\"\n");
    HiveRegistry registry(config_);
    mdlRegistry store(registry);
    auto read_back = [&] {
      std::string text;
      EXPECT_EQ(store.ReadSetting("HKCU", kKey, "TavioClips", "S", std::string_view(), text), 0);
      EXPECT_EQ(text, c.text);
    };
    read_back();
    // Even the very text that was just read is refused when it is handed back for writing.
    EXPECT_EQ(store.WriteSetting("HKCU", kKey, "TavioClips", "S", std::string_view(c.text)), 99)
        << "such text is not written";
    // Writes another value, which rewrites the whole hive and so has to carry the odd text along.
    ASSERT_EQ(store.WriteSetting("HKCU", kKey, "BusyExpired", "D", 2700.0), 0);
    read_back();
    // By now the file holds the text in its hex(1) form, so this second rewrite shows that this
    // form is carried along as well.
    ASSERT_EQ(store.WriteSetting("HKCU", kKey, "RestExpired", "D", 600.0), 0);
    read_back();
    EXPECT_TRUE(CorruptCopies().empty());
    // The file written is UTF-8 again: each such byte is a lone surrogate of the hex(1) form.
    const std::string file = ReadText(Hive());
    EXPECT_TRUE(g_utf8_validate(file.data(), static_cast<gssize>(file.size()), nullptr)) << file;
    EXPECT_TRUE(HiveIsClean());
  }
}

TEST(RegTextFormat, EachByteThatIsNotUtf8IsALoneSurrogateInHexText) {
  Hive hive;
  // The length of 3 is given so that the closing NUL is part of the data; a plain literal would
  // stop before it.
  Hive::SetValue(hive.AddKey("Software"), HiveValue{"T", kRegSz, std::string("a\xe9\0", 3)});
  const std::string text = FormatRegText(hive, "HKEY_CURRENT_USER");
  // The byte e9 becomes the unit 0xDC00 + 0xE9 = 0xDCE9, written low byte first as e9,dc. The
  // parser turns such a unit back into the single byte, so the text survives the round trip.
  EXPECT_NE(text.find("\"T\"=hex(1):61,00,e9,dc,00,00\n"), std::string::npos) << text;
  ParsedHive parsed = ParseRegText(text, "HKEY_CURRENT_USER");
  EXPECT_FALSE(parsed.damaged);
  const HiveKey* key = parsed.hive.FindKey("Software");
  ASSERT_NE(key, nullptr);
  const HiveValue* value = Hive::FindValue(*key, "T");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->data, std::string("a\xe9\0", 3));
  // A lone surrogate that no byte gives, as a file from elsewhere may hold, is damage still.
  EXPECT_TRUE(ParseRegText(std::string(kRegHeader) +
                               "\n[HKEY_CURRENT_USER\\Software]\n\"T\"=hex(1):00,d8,00,00\n",
                           "HKEY_CURRENT_USER")
                  .damaged);
}

// A hive with such bytes in a quoted text, as the fixture, is no damage and loses nothing.
TEST_F(HiveRegistryTest, AQuotedTextThatIsNotUtf8IsReadAndKept) {
  WriteText(Hive(), ReadText(fs::path(KT_FIXTURES_DIR) / "settings" / "not_utf8.reg"));
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  const std::string expected = "C:\\pics\\\xe9t\xe9.jpg";
  std::string clips;
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "TavioClips", "S", std::string_view(), clips), 0);
  EXPECT_EQ(clips, expected);
  // Touches another value only, but the whole file is written anew, so TavioClips has to pass
  // through the formatter.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "RestExpired", "D", 600.0), 0);
  EXPECT_TRUE(CorruptCopies().empty());
  // Emptied first, so that a read which leaves the output alone cannot pass on the earlier result.
  clips.clear();
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "TavioClips", "S", std::string_view(), clips), 0);
  EXPECT_EQ(clips, expected);
  std::string code;
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "WakeCode", "S", std::string_view(), code), 0);
  EXPECT_EQ(code, "012");
}

// Names, sections and the header must still decode: a line where they do not is damage.
TEST(RegTextFormat, LinesWhoseNamesAreNotUtf8AreDamage) {
  struct Case {
    const char* line;
    bool damaged;
  };
  // The same byte e9 is accepted inside a quoted value, with a named or a default value alike, but
  // is damage in a value name, a section name or the digits of a dword.
  const Case kCases[] = {
      {"\"Clips\"=\"/p/\xe9.jpg\"", false},  {"@=\"/p/\xe9.jpg\"", false},
      {"\"Cl\xe9ps\"=\"x\"", true},          {"[HKEY_CURRENT_USER\\Software\\\xe9]", true},
      {"\"Clips\"=dword:0000000\xe9", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    // The After line follows the line under test and shows that damage stays confined to its own
    // line.
    const std::string text = std::string(kRegHeader) + "\n[HKEY_CURRENT_USER\\Software]\n" +
                             c.line + "\n\"After\"=\"kept\"\n";
    ParsedHive parsed = ParseRegText(text, "HKEY_CURRENT_USER");
    EXPECT_EQ(parsed.damaged, c.damaged);
    const HiveKey* software = parsed.hive.FindKey("Software");
    ASSERT_NE(software, nullptr);
    // This holds for the bad section line too: it does not change the current key, so After still
    // lands in Software.
    EXPECT_NE(Hive::FindValue(*software, "After"), nullptr);
  }
}

// Something other than a regular file where the hive should be is never read: a FIFO would
// block the open for ever, a link to /dev/zero would fill the memory. The defaults stand.
TEST_F(HiveRegistryTest, AHiveThatIsNoRegularFileIsNeverRead) {
  struct Case {
    const char* name;
    // Puts the obstacle at the given path; the parent folder must exist already.
    std::function<void(const fs::path&)> make;
  };
  const Case kCases[] = {
      {"fifo", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
      {"folder", [](const fs::path& path) { fs::create_directory(path); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // For the link of the previous case this removes the link and not /dev/zero, because
    // remove_all does not follow symbolic links.
    fs::remove_all(config_);
    fs::create_directories(Hive().parent_path());
    c.make(Hive());
    HiveRegistry registry(config_);
    mdlRegistry store(registry);
    int32_t busy = 0;
    // Status 5, unlike the 2 of a value that is not there, says that the hive itself could not be
    // used; the output still gets the default.
    EXPECT_EQ(store.ReadSetting("HKCU", kKey, "BusyExpired", "D", int32_t{1}, busy), 5);
    EXPECT_EQ(busy, 1);
    // The write is refused as well, instead of putting a new hive in the place of the obstacle.
    EXPECT_EQ(store.WriteSetting("HKCU", kKey, "BusyExpired", "D", 2700.0), 5);
    EXPECT_TRUE(CorruptCopies().empty()) << "what is not ours to read is not moved either";
  }
}

// A hive far larger than any the program writes is moved aside, whole, like a damaged one,
// and the root starts empty, so the program runs on its defaults and can store again.
TEST_F(HiveRegistryTest, AHiveAboveTheSizeLimitIsMovedAsideAndReadsAsEmpty) {
  // The start of the file is a valid hive with the value 5, so a default of 1 below proves that
  // nothing was taken from it.
  WriteText(Hive(), std::string(kRegHeader) + "\n\n[HKEY_CURRENT_USER\\" + std::string(kKey) +
                        "]\n\"BusyExpired\"=dword:00000005\n");
  // One byte above the limit is the smallest size that must be refused.
  const auto size = static_cast<std::uintmax_t>(kMaxSettingsFileBytes) + 1;
  fs::resize_file(Hive(), size);  // sparse: costs no disk
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  int32_t busy = 0;
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "BusyExpired", "D", int32_t{1}, busy), 2);
  EXPECT_EQ(busy, 1);
  // Here the read alone moves the file away, whereas a damaged hive of normal size stays in place
  // until the first write.
  EXPECT_FALSE(fs::exists(Hive()));
  std::vector<fs::path> copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 1u);
  // The copy has the full size, so nothing was cut off at the limit.
  EXPECT_EQ(fs::file_size(copies[0]), size);

  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "BusyExpired", "D", 2700.0), 0);
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "BusyExpired", "D", int32_t{1}, busy), 0);
  EXPECT_EQ(busy, 2700);
  EXPECT_TRUE(HiveIsClean());
}

// An unchanged hive is not parsed again, but any change to the file is seen at once: one
// made in place with the same size included, and one that replaces the file.
TEST_F(HiveRegistryTest, EveryChangeOfTheFileIsSeenByTheNextRead) {
  // Only the last four digits differ between calls, so the texts have the same length and a change
  // cannot be told from the file size.
  auto hive_with = [&](const char* digits) {
    return std::string(kRegHeader) + "\n\n[HKEY_CURRENT_USER\\" + std::string(kKey) +
           "]\n\"BusyExpired\"=dword:0000" + digits + "\n";
  };
  WriteText(Hive(), hive_with("0001"));
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  int32_t busy = 0;
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "BusyExpired", "D", int32_t{0}, busy), 0);
  EXPECT_EQ(busy, 1);
  {
    // Opening with in and out together does not truncate, so the same file is overwritten and
    // keeps its size throughout. The block closes the stream, which brings the bytes to the file
    // before the next read.
    std::fstream in_place(Hive(), std::ios::in | std::ios::out | std::ios::binary);
    const std::string text = hive_with("0002");
    in_place.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "BusyExpired", "D", int32_t{0}, busy), 0);
  EXPECT_EQ(busy, 2) << "an edit in place";
  const fs::path other = Hive().string() + ".new";
  WriteText(other, hive_with("0003"));
  // The rename puts a different file under the old name, as programs do that save through a
  // temporary file.
  fs::rename(other, Hive());
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "BusyExpired", "D", int32_t{0}, busy), 0);
  EXPECT_EQ(busy, 3) << "a replacement";
}

TEST_F(HiveRegistryTest, AHiveThatCannotBeWrittenGivesFive) {
  // A file where the hive folder should be: no mode bits to defeat, even for root.
  WriteText(fs::path(config_) / "korvel-tavio", "in the way");
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // The hive folder cannot be created where a file stands, so the write gives 5, and so does the
  // read below, which still hands out its default.
  EXPECT_EQ(store.WriteSetting("HKCU", kKey, "WakeCode", "S", std::string_view("012")), 5);
  std::string text;
  EXPECT_EQ(store.ReadSetting("HKCU", kKey, "WakeCode", "S", std::string_view("d"), text), 5);
  EXPECT_EQ(text, "d");
}

TEST_F(HiveRegistryTest, AKilledWriteLeavesTheOldFileOrTheNew) {
  // One mebibyte makes it likely that the kill arrives while the new file is still being written.
  // The test does not depend on it, since the old text and the new are both accepted.
  constexpr size_t kSize = 1u << 20;
  {
    HiveRegistry registry(config_);
    mdlRegistry store(registry);
    ASSERT_EQ(
        store.WriteSetting("HKCU", kKey, "Big", "S", std::string_view(std::string(kSize, 'a'))), 0);
  }
  // Watch the hive folder, so the writer can be killed the moment its temporary file appears,
  // that is, in the middle of writing the new hive.
  int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch must be in place before the fork. Otherwise the writer could create its file unseen,
  // and the poll below would wait for its whole limit.
  ASSERT_GE(inotify_add_watch(watch, Hive().parent_path().c_str(), IN_CREATE), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child builds its own registry after the fork, so no registry object is shared with the
    // parent.
    HiveRegistry registry(config_);
    mdlRegistry store(registry);
    store.WriteSetting("HKCU", kKey, "Big", "S", std::string_view(std::string(kSize, 'b')));
    // _exit leaves without running the exit handlers or flushing the buffers that the child
    // inherited from the test process.
    _exit(0);
  }
  bool killed_mid_write = false;
  // The buffer is read as inotify_event records, hence the alignment; read fails if the buffer is
  // too small for the next event.
  alignas(inotify_event) char events[4096];
  while (!killed_mid_write) {
    // A generous limit, only so that a writer that never writes cannot hang the suite.
    pollfd ready{watch, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 120000), 1) << "the writer never started its file";
    ssize_t length = read(watch, events, sizeof events);
    ASSERT_GT(length, 0);
    // One read may return several events of different lengths: each is a fixed header followed by
    // len bytes of name, so the step to the next one depends on the current one.
    for (char* p = events; p < events + length;) {
      auto* event = reinterpret_cast<inotify_event*>(p);
      std::string name = event->len > 0 ? event->name : "";
      // The writer may also create other files here. Only a name that goes on after "hkcu.reg."
      // and is no corrupt copy counts as the temporary file; registry.lock does not match.
      if (name.starts_with("hkcu.reg.") && !name.starts_with("hkcu.reg.corrupt")) {
        // SIGKILL cannot be caught, so the writer gets no chance to clean up or to finish.
        kill(child, SIGKILL);
        killed_mid_write = true;
      }
      p += sizeof(inotify_event) + event->len;
    }
  }
  int status = 0;
  // Waits until the child is really gone, so that nothing changes the files while they are
  // examined.
  waitpid(child, &status, 0);
  close(watch);

  EXPECT_TRUE(HiveIsClean());
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  std::string text;
  ASSERT_EQ(store.ReadSetting("HKCU", kKey, "Big", "S", std::string_view(), text), 0);
  ASSERT_EQ(text.size(), kSize);
  // The text must consist of its first character throughout: all 'a' if the old file stayed, all
  // 'b' if the new one made it, and never a mixture.
  EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "one write, whole";

  // The next write clears what the killed one left behind.
  ASSERT_EQ(store.WriteSetting("HKCU", kKey, "Big", "S", std::string_view("small")), 0);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(Hive().parent_path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  // The temporary file of the killed writer is gone, and only the hive and the lock file remain.
  EXPECT_EQ(files, (std::vector<std::string>{"hkcu.reg", "registry.lock"}));
}

// Gives each pair of numbers its own name, such as P3-14. The dash keeps pairs like 1, 11 and 11,
// 1 apart.
std::string ProcessValueName(int process, int value) {
  std::string name = "P";
  name += std::to_string(process);
  name += '-';
  name += std::to_string(value);
  return name;
}

// Each write puts out the whole hive with one value added. If two processes both started from the
// same old file, the later one would drop the other's value, so 4 times 15 values can only survive
// if reading and writing back happen as one step between processes.
TEST_F(HiveRegistryTest, ProcessesWritingAtOnceLoseNothing) {
  constexpr int kProcesses = 4;
  constexpr int kValuesEach = 15;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      HiveRegistry registry(config_);
      mdlRegistry store(registry);
      int failures = 0;
      for (int v = 0; v < kValuesEach; ++v) {
        std::string name = ProcessValueName(p, v);
        failures += store.WriteSetting("HKCU", kKey, name, "D", double(v)) != 0;
      }
      // The exit status carries the number of failed writes. It has only eight bits, which is
      // ample for at most 15.
      _exit(failures);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = -1;
    waitpid(child, &status, 0);
    // Both parts are needed: a child that was ended by a signal has no exit status to look at.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  for (int p = 0; p < kProcesses; ++p) {
    for (int v = 0; v < kValuesEach; ++v) {
      std::string name = ProcessValueName(p, v);
      int32_t number = -1;
      // The default of -1 is no value that was written, so a lost value shows in the number as
      // well as in the status.
      EXPECT_EQ(store.ReadSetting("HKCU", kKey, name, "D", int32_t{-1}, number), 0) << name;
      EXPECT_EQ(number, v) << name;
    }
  }
}

TEST_F(HiveRegistryTest, RunValuesAreAutostartEntries) {
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  const std::string command = "\"/opt/korvel tavio/korvel-tavio\"";
  ASSERT_EQ(store.WriteSetting("HKCU", kRunKey, "Korvel Tavio", "S", std::string_view(command)), 0);
  // The file name comes from the value name in lower case, with the space written as its hex code:
  // "Korvel Tavio" gives korvel_20tavio.
  fs::path entry = Autostart() / "korvel-tavio-run-korvel_20tavio.desktop";
  std::string file = ReadText(entry);
  EXPECT_NE(file.find("\nExec=\"/opt/korvel tavio/korvel-tavio\"\n"), std::string::npos) << file;
  // The exact value name is kept inside the entry, because the file name no longer shows its
  // letter case.
  EXPECT_NE(file.find("\nX-Korvel-Tavio-Run-Value=Korvel Tavio\n"), std::string::npos) << file;
  EXPECT_FALSE(fs::exists(Hive())) << "the Run key lives in the autostart folder only";
  // The validator is an optional tool, so this check is skipped on machines without it.
  if (fs::exists("/usr/bin/desktop-file-validate")) {
    std::string validate = "/usr/bin/desktop-file-validate '" + entry.string() + "'";
    EXPECT_EQ(std::system(validate.c_str()), 0) << file;
  }

  std::string text;
  // Root, key, value name and type letter are all given in another letter case and must still find
  // the same entry.
  EXPECT_EQ(store.ReadSetting("hkcu", "software\\microsoft\\windows\\currentversion\\run",
                              "KORVEL TAVIO", "s", std::string_view(), text),
            0);
  EXPECT_EQ(text, command);
  EXPECT_EQ(store.DeleteSettingValue("HKCU", kRunKey, "Korvel Tavio"), 0);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(store.ReadSetting("HKCU", kRunKey, "Korvel Tavio", "S", std::string_view("d"), text),
            2);
  // Deleting a value that does not exist counts as success.
  EXPECT_EQ(store.DeleteSettingValue("HKCU", kRunKey, "Korvel Bremo"), 0);
  // An entry holds a command line, so a number is refused with 87. The Run key itself cannot be
  // deleted either and gives 5.
  EXPECT_EQ(store.WriteSetting("HKCU", kRunKey, "Number", "D", 1.0), 87);
  EXPECT_EQ(store.DeleteSettingKey("HKCU", "Software\\Microsoft\\Windows\\CurrentVersion", "Run"),
            5);
}

TEST_F(HiveRegistryTest, AutostartCommandLinesReadBackUnchanged) {
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // Chosen to pass through both layers of escaping, that of the Exec line and that of the key
  // file: quotes, dollar signs, backquotes, backslashes, percent signs, outer spaces, tabs and
  // line breaks, and even quoting that is not closed.
  const std::string kCommands[] = {
      "/usr/bin/korvel-tavio",     "\"/home/u/my $dir/`x`/back\\slash\\\" --flag",
      "korvel-tavio 100% done %f", "  leading and trailing  ",
      "/opt/休息/korvel-tavio",    "\"unterminated",
      "tab\there, line\nbreak",    "C:\\Program Files\\Korvel\\KorvelTavio.exe",
      "\"a\\\\\" \"b\\\"c\\\\",    "\"\\\\\\\"%%\\",
  };
  for (const std::string& command : kCommands) {
    SCOPED_TRACE(command);
    ASSERT_EQ(store.WriteSetting("HKCU", kRunKey, "Entry", "S", std::string_view(command)), 0);
    std::string text;
    EXPECT_EQ(store.ReadSetting("HKCU", kRunKey, "Entry", "S", std::string_view(), text), 0);
    EXPECT_EQ(text, command);
  }
  // Within the quotes $ becomes \$ and a backslash becomes two, while % is doubled even outside
  // them; the quotes themselves stay as they are.
  EXPECT_EQ(ExecFromCommandLine("\"/a $b/c\\d\" 5%"), "\"/a \\$b/c\\\\d\" 5%%");
  // Found by fuzzing: a key file drops a form feed at the start of a value when it reads it.
  // Such a text is refused, not stored changed; elsewhere in the text it is kept.
  EXPECT_EQ(store.WriteSetting("HKCU", kRunKey, "Entry", "S", std::string_view("\f\\\\")), 87);
  ASSERT_EQ(store.WriteSetting("HKCU", kRunKey, "Entry", "S", std::string_view("a\fb")), 0);
  std::string text;
  EXPECT_EQ(store.ReadSetting("HKCU", kRunKey, "Entry", "S", std::string_view(), text), 0);
  EXPECT_EQ(text, "a\fb");
}

// Keeps a copy of each failure it is told of, so a test can check both how many there were and
// what they said.
class RecordingFailures : public StoreFailureListener {
 public:
  void OnStoreFailure(const StoreFailure& failure) override { failures.push_back(failure); }
  std::vector<StoreFailure> failures;
};

// Each write that the system refuses is told once, with the file it was for and the system's
// reason; a refusal of the store's own, or a write that worked, is not. (Root may write
// anywhere, so the cases put something in the way instead of taking rights away.)
TEST_F(HiveRegistryTest, TellsOfEveryWriteThatTheSystemRefused) {
  const std::string hive_folder = config_ + "/korvel-tavio";
  const std::string hive = hive_folder + "/hkcu.reg";
  const std::string entry = config_ + "/autostart/korvel-tavio-run-korvel_20tavio.desktop";
  struct Case {
    const char* name;
    // Runs after config_ has been removed and before the registry is built, so it has to create
    // any folder it needs.
    std::function<void()> arrange;
    std::string_view key;
    const char* value;
    bool told;
    StoredPlace place;
    std::string file;
    std::string reason;
  };
  // The expected reasons come from g_strerror, so they match in whatever language the system gives
  // its messages.
  const std::string not_a_folder = g_strerror(ENOTDIR);
  // When a file blocks a folder, the failure still names the hive or the entry that was to be
  // written, and not the file in the way.
  const Case kCases[] = {
      {"a folder in the hive's place", [&] { fs::create_directories(hive); },
       "Software\\Korvel Software\\Korvel-Tavio", "BusyExpired", true, StoredPlace::kSettings, hive,
       g_strerror(EISDIR)},
      {"a FIFO in the hive's place",
       [&] {
         fs::create_directories(hive_folder);
         ASSERT_EQ(mkfifo(hive.c_str(), 0600), 0);
       },
       "Software\\Korvel Software\\Korvel-Tavio", "BusyExpired", true, StoredPlace::kSettings, hive,
       "不是普通文件"},
      {"a file in the hive folder's place",
       [&] {
         fs::create_directories(config_);
         std::ofstream(hive_folder) << "x";
       },
       "Software\\Korvel Software\\Korvel-Tavio", "BusyExpired", true, StoredPlace::kSettings, hive,
       not_a_folder},
      {"a file in the autostart folder's place",
       [&] {
         fs::create_directories(config_);
         std::ofstream(config_ + "/autostart") << "x";
       },
       kRunKey, "Korvel Tavio", true, StoredPlace::kLogOnEntry, entry, not_a_folder},
      {"a key name the hive cannot hold", [] {}, "Software\\Line\nBreak", "BusyExpired", false,
       StoredPlace::kSettings, "", ""},
      {"nothing in the way", [] {}, "Software\\Korvel Software\\Korvel-Tavio", "BusyExpired", false,
       StoredPlace::kSettings, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(config_);
    c.arrange();
    HiveRegistry registry(config_);
    RecordingFailures failures;
    // The registry is given a plain pointer, so the listener has to live for as long as writes go
    // through this registry.
    registry.set_failure_listener(&failures);
    mdlRegistry store(registry);
    const int32_t status = store.WriteSetting("HKCU", c.key, c.value, "S", std::string_view("5"));
    // The status is not looked at here, because this branch covers both a refusal by the store
    // itself and a write that succeeds.
    if (!c.told) {
      EXPECT_TRUE(failures.failures.empty());
      continue;
    }
    EXPECT_NE(status, 0);
    // Exactly one report, even if the write runs into the obstacle at more than one step.
    ASSERT_EQ(failures.failures.size(), 1u);
    EXPECT_EQ(failures.failures[0].place, c.place);
    EXPECT_EQ(failures.failures[0].file, c.file);
    EXPECT_EQ(failures.failures[0].reason, c.reason);
  }
}

// An executable path with a quote (and the characters around it that the Exec rules treat
// specially) is written as a log-on entry whose Exec line a launcher splits into that path,
// and the value reads back as written.
TEST_F(HiveRegistryTest, AnExecutablePathWithAQuoteStartsAtLogOn) {
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // Quotes next to backslashes are the hard part: each backslash must be escaped on its own, or it
  // would change the meaning of the quote that follows it.
  const std::string kPaths[] = {
      "/opt/say \"hi\"/korvel-tavio", "/opt/a\\\"b/korvel-tavio", "/opt/$HOME `x` 100%/k\"",
      "/opt/ends\\/korvel-tavio",     "/opt/\\\\\"\\/k",
  };
  for (const std::string& path : kPaths) {
    SCOPED_TRACE(path);
    const std::string command = AutostartCommandLine(path);
    ASSERT_EQ(store.WriteSetting("HKCU", kRunKey, "Korvel Tavio", "S", std::string_view(command)),
              0);
    std::string text;
    EXPECT_EQ(store.ReadSetting("HKCU", kRunKey, "Korvel Tavio", "S", std::string_view(), text), 0);
    EXPECT_EQ(text, command);

    GKeyFile* file = g_key_file_new();
    const fs::path entry = Autostart() / "korvel-tavio-run-korvel_20tavio.desktop";
    ASSERT_TRUE(g_key_file_load_from_file(file, entry.c_str(), G_KEY_FILE_NONE, nullptr));
    // Reading through GKeyFile removes the key file's own escapes, so exec is the Exec value as a
    // launcher sees it. It is a separate copy, which stays valid after the key file is freed and
    // needs its own g_free.
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    g_key_file_free(file);
    ASSERT_NE(exec, nullptr);
    // A launcher undoes "%%" first, then splits as the shell would.
    std::string unexpanded;
    for (const char* c = exec; *c != '\0'; ++c) {
      unexpanded += *c;
      if (c[0] == '%' && c[1] == '%') {
        // Skips the second percent sign, the loop's own step having moved past the first: "100%%"
        // gives "100%".
        ++c;
      }
    }
    gint argc = 0;
    gchar** argv = nullptr;
    ASSERT_TRUE(g_shell_parse_argv(unexpanded.c_str(), &argc, &argv, nullptr)) << exec;
    // A single argument means that no space or quote in the path has split it.
    ASSERT_EQ(argc, 1) << exec;
    EXPECT_EQ(std::string(argv[0]), path) << exec;
    g_strfreev(argv);
    g_free(exec);
  }
}

TEST_F(HiveRegistryTest, NoValueNameLeadsOutOfTheAutostartFolder) {
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // Names that climb or name a folder, an absolute path, control characters, an empty name, one
  // too long for a file name, and a climb after characters that are not ASCII.
  const std::string kNames[] = {
      "../../x",   "..", ".", "a/b", "/etc/passwd", "ctl\x01\n\x7f", "", std::string(300, 'n'),
      "休息/../.."};
  for (const std::string& name : kNames) {
    SCOPED_TRACE(name);
    std::string file = EntryFileName(name);
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_TRUE(file.starts_with("korvel-tavio-run-"));
    // Linux file systems commonly allow 255 bytes for a name, so 200 leaves a margin even for the
    // name of 300 characters.
    EXPECT_LE(file.size(), 200u);
    ASSERT_EQ(store.WriteSetting("HKCU", kRunKey, name, "S", std::string_view("run " + name)), 0);
    std::string text;
    EXPECT_EQ(store.ReadSetting("HKCU", kRunKey, name, "S", std::string_view(), text), 0);
    EXPECT_EQ(text, "run " + name);
  }
  // Everything written is directly inside the autostart folder, one entry per name.
  size_t count = 0;
  // The search starts at folder_, two levels above the entries, so a file that "../../x" had led
  // out of the autostart folder would still be found here.
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    if (entry.is_regular_file() && entry.path().extension() == ".desktop") {
      EXPECT_EQ(entry.path().parent_path(), Autostart());
      ++count;
    }
  }
  // Fewer files than names would mean that two names share an entry and one has overwritten the
  // other.
  EXPECT_EQ(count, std::size(kNames));
  // Names too long to be kept whole must still give different files when they differ only in
  // length.
  EXPECT_NE(EntryFileName(std::string(300, 'n')), EntryFileName(std::string(301, 'n')));
  // The space in "a b" is written as _20, so an underscore in a name has to be escaped as well, or
  // both names would give the same file.
  EXPECT_NE(EntryFileName("a b"), EntryFileName("a_20b"));
}

TEST_F(HiveRegistryTest, IniFilesFollowTheProfileRules) {
  fs::path ini = fs::path(folder_) / "profile.ini";
  // A UTF-8 byte order mark is put in front of the fixture. The cases show that reading copes with
  // it, and the comparison at the end that writing keeps it.
  WriteText(ini, "\xEF\xBB\xBF" + ReadText(fs::path(KT_FIXTURES_DIR) / "settings" / "profile.ini"));
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  for (const ProfileFixtureCase& c : kProfileFixtureCases) {
    SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.entry));
    std::string text;
    EXPECT_EQ(store.ReadSetting(ini.string(), c.section, c.entry, "S",
                                std::string_view("<default>  "), text),
              0);
    EXPECT_EQ(text, c.expected);
  }

  std::string before = ReadText(ini);
  // Section and entry are found without regard to letter case, and the line keeps the spelling and
  // the indent it has in the file.
  ASSERT_EQ(store.WriteSetting(ini.string(), "main", "CLIPS", "S", std::string_view("c")), 0);
  ASSERT_EQ(store.WriteSetting(ini.string(), "Main", "Added", "S", std::string_view("new")), 0);
  ASSERT_EQ(store.WriteSetting(ini.string(), "Fresh", "Key", "S", std::string_view("v")), 0);
  std::string expected = before;
  // The 15 characters are the whole old line with its outer spaces; the new line has no spaces
  // around the equals sign or at the end.
  expected.replace(expected.find("  Clips = a|b  "), 15, "  Clips=c");
  // A new entry goes into its existing section, right before this line, and not to the end of the
  // file.
  expected.insert(expected.find("no equals sign here"), "Added=new\r\n");
  // A new section is appended after an empty line, with CR LF line ends.
  expected += "\r\n[Fresh]\r\nKey=v\r\n";
  EXPECT_EQ(ReadText(ini), expected);
}

TEST_F(HiveRegistryTest, AFilePatternNamesAnIniRoot) {
  WriteText(fs::path(folder_) / "a" / "settings.ini", "[x]\r\ny=1\r\n");
  // This folder has a name that fits the pattern, to show that a match must also be a file.
  fs::create_directories(fs::path(folder_) / "b" / "folder.ini");
  HiveRegistry registry(config_);
  mdlRegistry store(registry);
  // A path, whether exact or with * or ?, is an ini root when it leads to an existing file. With
  // no match, or with only a folder, it is not recognised.
  EXPECT_EQ(store.RootKeyHandle(folder_ + "/a/settings.ini"), RootKey::kIniFile);
  EXPECT_EQ(store.RootKeyHandle(folder_ + "/a/*.ini"), RootKey::kIniFile);
  EXPECT_EQ(store.RootKeyHandle(folder_ + "/a/setting?.ini"), RootKey::kIniFile);
  EXPECT_EQ(store.RootKeyHandle(folder_ + "/a/*.txt"), RootKey::kUnrecognised);
  EXPECT_EQ(store.RootKeyHandle(folder_ + "/b/*.ini"), RootKey::kUnrecognised) << "a folder";
  EXPECT_EQ(store.RootKeyHandle(folder_ + "/b/folder.ini"), RootKey::kUnrecognised);
  EXPECT_EQ(store.RootKeyHandle(folder_ + "/a"), RootKey::kUnrecognised);
  // A pattern is no file name to write to.
  EXPECT_EQ(store.WriteSetting(folder_ + "/a/*.ini", "x", "y", "S", std::string_view("2")), 123);
}

}  // namespace
}  // namespace kt::gtk
