/*
 * Runs the start-up registration against an in-memory registry and fake processes and checks what
 * it changes and in which order. Both fakes append to one events vector, so a single list shows
 * the order across registry and processes: own Run value, deletion of the earlier product's Run
 * value, end of one of its processes, deletion of its key, web address. A Run value that cannot be
 * deleted ends that sequence; a key that cannot be deleted does not. The last test checks the
 * quoting of the command line by itself.
 */
#include "ui/panel/autostart_registration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fakes/fake_processes.h"
#include "fakes/memory_registry.h"
#include "settings/mdl_registry.h"
#include "ui/panel/product_texts.h"

namespace kt {
namespace {

using testing::ElementsAre;

constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kMaker[] = "Software\\Korvel Software";
constexpr char kBremoKey[] = "Software\\Korvel Software\\Bremo";
constexpr char kLinuxExe[] = "/opt/korvel tavio/korvel-tavio";

// The in-memory registry, noting every change in `events` ("set PATH\NAME", "delete PATH\NAME",
// "delete key PATH\NAME") and failing the deletion of chosen values with a chosen status.
class RecordingRegistry : public MemoryRegistry {
 public:
  explicit RecordingRegistry(std::vector<std::string>& events) : events_(events) {}

  void FailDeletingValue(std::string name, int32_t status) {
    failing_deletes_[std::move(name)] = status;
  }

  int32_t OpenKey(RootKey root,
                  std::string_view path,
                  KeyRights rights,
                  RegistryKey& key) override {
    int32_t status = MemoryRegistry::OpenKey(root, path, rights, key);
    // The handle is noted only on success; after a failed open there is no key to name.
    if (status == 0) {
      paths_[key] = std::string(path);
    }
    return status;
  }
  int32_t CreateKey(RootKey root,
                    std::string_view path,
                    KeyRights rights,
                    RegistryKey& key) override {
    int32_t status = MemoryRegistry::CreateKey(root, path, rights, key);
    if (status == 0) {
      paths_[key] = std::string(path);
    }
    return status;
  }
  int32_t SetValue(RegistryKey key,
                   std::string_view name,
                   uint32_t type,
                   std::span<const uint8_t> data) override {
    // Setting and deleting get a handle and no path, so the path comes from what OpenKey or
    // CreateKey noted.
    events_.push_back("set " + paths_[key] + "\\" + std::string(name));
    return MemoryRegistry::SetValue(key, name, type, data);
  }
  int32_t DeleteValue(RegistryKey key, std::string_view name) override {
    // Noted before the outcome is known, so a refused deletion still shows in the events as an
    // attempt.
    events_.push_back("delete " + paths_[key] + "\\" + std::string(name));
    if (auto it = failing_deletes_.find(std::string(name)); it != failing_deletes_.end()) {
      // The base class is not called, so the value stays in the registry as it would after a real
      // refusal.
      return it->second;
    }
    return MemoryRegistry::DeleteValue(key, name);
  }
  int32_t DeleteSubKey(RegistryKey key, std::string_view name) override {
    events_.push_back("delete key " + paths_[key] + "\\" + std::string(name));
    return MemoryRegistry::DeleteSubKey(key, name);
  }

 private:
  // Not owned: the vector must outlive the registry.
  std::vector<std::string>& events_;
  std::map<RegistryKey, std::string> paths_;
  // Keyed by value name alone, so a deletion of that name fails under whichever key it is tried.
  std::map<std::string, int32_t> failing_deletes_;
};

class AutostartRegistrationTest : public testing::Test {
 protected:
  AutostartRegistrationTest() { processes_.SetExecutablePath(kLinuxExe); }

  void InstallEarlierProduct() {
    store_.WriteSetting("HKCU", kRun, "Korvel Bremo", "S",
                        std::string_view("\"C:\\B\\Sovane.exe\""));
    store_.WriteSetting("HKCU", kBremoKey, "BusyExpired", "D", 2700.0);
    // Drops the events of the set-up writes, so that a test's list holds just what the
    // registration did.
    events_.clear();
  }
  bool HasValue(std::string_view key, std::string_view name) const {
    std::string text;
    return store_.ReadSetting("HKCU", key, name, "S", std::string_view(), text) == 0;
  }
  std::string Text(std::string_view key, std::string_view name) const {
    std::string text;
    store_.ReadSetting("HKCU", key, name, "S", std::string_view("<missing>"), text);
    return text;
  }
  // Closes what it opened, so asking does not disturb a later count of open keys.
  bool HasKey(std::string_view path) const {
    RegistryKey key = 0;
    if (registry_.OpenKey(RootKey::kCurrentUser, path, KeyRights::kQueryValue, key) != 0) {
      return false;
    }
    registry_.CloseKey(key);
    return true;
  }

  // Declared before the registry and the processes, which hold on to it: members are built in this
  // order and destroyed in reverse.
  std::vector<std::string> events_;
  // Mutable because HasKey is const while opening and closing a key are not.
  mutable RecordingRegistry registry_{events_};
  mdlRegistry store_{registry_};
  FakeProcesses processes_{&events_};
};

TEST_F(AutostartRegistrationTest, FirstStartOnACleanStoreRegistersAndWritesTheAddress) {
  // A running copy of the program itself, which the clean-up must leave alone.
  int other = processes_.Start("korvel-tavio");
  RegisterAutostartAndRemoveEarlierProduct(store_, processes_);

  EXPECT_EQ(Text(kRun, "Korvel Tavio"), "\"/opt/korvel tavio/korvel-tavio\"");
  EXPECT_EQ(Text(kMaker, "Website"), ProductWebAddress);
  EXPECT_FALSE(HasValue(kRun, "Korvel Bremo"));
  EXPECT_TRUE(processes_.IsRunning(other));
  EXPECT_EQ(processes_.listings(), 1) << "the process query runs on every start";
  // Every key the registration opened has been closed again.
  EXPECT_EQ(registry_.OpenKeyCount(), 0u);
}

// One run ends a single copy. The second, "SOVANE.EXE", ends on the next run, which also shows
// that names are matched without regard to case.
TEST_F(AutostartRegistrationTest, RemovesTheEarlierProductInOrderAndEndsOneOfItsCopies) {
  InstallEarlierProduct();
  int first = processes_.Start("Sovane.exe");
  int second = processes_.Start("SOVANE.EXE");
  RegisterAutostartAndRemoveEarlierProduct(store_, processes_);

  EXPECT_THAT(events_,
              ElementsAre(std::string("set ") + kRun + "\\Korvel Tavio",
                          std::string("delete ") + kRun + "\\Korvel Bremo", "end Sovane.exe#1",
                          std::string("delete key ") + kMaker + "\\Bremo",
                          std::string("set ") + kMaker + "\\Website"));
  EXPECT_FALSE(HasValue(kRun, "Korvel Bremo"));
  EXPECT_FALSE(HasKey(kBremoKey));
  EXPECT_FALSE(processes_.IsRunning(first));
  EXPECT_TRUE(processes_.IsRunning(second)) << "the other copy waits for the next start";

  // The earlier Run value is already gone here. Its absence must not stop the run the way a
  // refused deletion does, or the second copy would go on running.
  RegisterAutostartAndRemoveEarlierProduct(store_, processes_);
  EXPECT_FALSE(processes_.IsRunning(second));
}

TEST_F(AutostartRegistrationTest, AnEarlierValueThatCannotBeDeletedLeavesTheEarlierProductAlone) {
  for (int32_t status : {5, 1018}) {
    // A fresh registry and fresh processes for each status, so that the first round leaves nothing
    // behind for the second.
    std::vector<std::string> events;
    RecordingRegistry registry(events);
    mdlRegistry store(registry);
    FakeProcesses processes(&events);
    processes.SetExecutablePath(kLinuxExe);
    store.WriteSetting("HKCU", kRun, "Korvel Bremo", "S", std::string_view("x"));
    store.WriteSetting("HKCU", kBremoKey, "BusyExpired", "D", 2700.0);
    int running = processes.Start("Sovane.exe");
    registry.FailDeletingValue("Korvel Bremo", status);
    events.clear();

    RegisterAutostartAndRemoveEarlierProduct(store, processes);

    // The program's own value is written before the deletion is tried, so it is registered even
    // though the clean-up stops here.
    EXPECT_THAT(events, ElementsAre(std::string("set ") + kRun + "\\Korvel Tavio",
                                    std::string("delete ") + kRun + "\\Korvel Bremo"))
        << "status " << status;
    EXPECT_TRUE(processes.IsRunning(running));
    // The run stops before it even asks for the process list.
    EXPECT_EQ(processes.listings(), 0);
    std::string text;
    EXPECT_EQ(store.ReadSetting("HKCU", kBremoKey, "BusyExpired", "S", std::string_view(), text),
              0);
    // Status 2 is the answer for a value that is not there: the address comes last in the order
    // and was not reached.
    EXPECT_EQ(store.ReadSetting("HKCU", kMaker, "Website", "S", std::string_view(), text), 2);
  }
}

// The address is written after the key deletion, so this pins that a refusal there is passed over,
// unlike one for the Run value.
TEST_F(AutostartRegistrationTest, AnEarlierKeyThatCannotBeDeletedDoesNotStopTheAddress) {
  InstallEarlierProduct();
  // The registry refuses to delete a key that still has subkeys.
  store_.WriteSetting("HKCU", std::string(kBremoKey) + "\\Clips", "A", "S", std::string_view("x"));
  RegisterAutostartAndRemoveEarlierProduct(store_, processes_);
  EXPECT_TRUE(HasKey(kBremoKey));
  EXPECT_EQ(Text(kMaker, "Website"), ProductWebAddress);
}

// The value is written anew on a later start, not just when it is missing, so it follows the
// program to its new place.
TEST_F(AutostartRegistrationTest, MovingTheExecutableRewritesTheValue) {
  RegisterAutostartAndRemoveEarlierProduct(store_, processes_);
  processes_.SetExecutablePath("/home/ann/bin/korvel-tavio");
  RegisterAutostartAndRemoveEarlierProduct(store_, processes_);
  EXPECT_EQ(Text(kRun, "Korvel Tavio"), "\"/home/ann/bin/korvel-tavio\"");
}

TEST_F(AutostartRegistrationTest, AnUnnameableExecutableKeepsTheLastValueButCleansUp) {
  RegisterAutostartAndRemoveEarlierProduct(store_, processes_);
  InstallEarlierProduct();
  // No path, and one that is no UTF-8, which the store cannot keep: only the latter is told.
  const struct {
    const char* path;
    std::size_t lines;
  } kCases[] = {{"", 0}, {"/tmp/\xff\xfe/korvel-tavio", 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> lines;
    processes_.SetExecutablePath(c.path);
    RegisterAutostartAndRemoveEarlierProduct(
        store_, processes_, [&lines](std::string_view line) { lines.emplace_back(line); });
    // The value of the first run, made with a usable path, is neither overwritten nor removed.
    EXPECT_EQ(Text(kRun, "Korvel Tavio"), "\"/opt/korvel tavio/korvel-tavio\"");
    // Asserted, because lines[0] is read below.
    ASSERT_EQ(lines.size(), c.lines);
    if (c.lines == 1) {
      EXPECT_EQ(lines[0],
                "cannot start at log-on: the path of the program cannot be written in the log-on "
                "entry");
    }
  }
  // The clean-up does not depend on the program's own value being written.
  EXPECT_FALSE(HasValue(kRun, "Korvel Bremo"));
  EXPECT_FALSE(HasKey(kBremoKey));
}

TEST(AutostartCommandLine, QuotesTheWholePath) {
  struct Case {
    const char* path;
    const char* command_line;
  };
  // Backslashes are doubled only where a quote follows: back\slash stays as it is, while in a\"b
  // the backslash becomes two and the quote gets one of its own, three in all. A trailing
  // backslash is doubled too, since it would otherwise escape the closing quote. Spaces, $ and %
  // pass unchanged, and an empty path gives an empty text, not a pair of quotes.
  const Case kCases[] = {
      {"C:\\Program Files\\Korvel\\KorvelTavio.exe",
       "\"C:\\Program Files\\Korvel\\KorvelTavio.exe\""},
      {"C:\\KorvelTavio.exe", "\"C:\\KorvelTavio.exe\""},
      {"/usr/bin/korvel-tavio", "\"/usr/bin/korvel-tavio\""},
      {"/home/用户/休息 $HOME/100%/korvel-tavio", "\"/home/用户/休息 $HOME/100%/korvel-tavio\""},
      {"", ""},
      // A quote of the path, and backslashes before one, by the Windows rules.
      {"/tmp/x\" \"/tmp/evil", "\"/tmp/x\\\" \\\"/tmp/evil\""},
      {"/tmp/a\\\"b", "\"/tmp/a\\\\\\\"b\""},
      {"/tmp/back\\slash", "\"/tmp/back\\slash\""},
      {"/tmp/ends\\", "\"/tmp/ends\\\\\""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(AutostartCommandLine(c.path), c.command_line) << c.path;
  }
}

}  // namespace
}  // namespace kt
