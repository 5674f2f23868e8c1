#include "platform/win32/wmi_processes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/terminate_processes.h"

namespace kt::win32 {
namespace {

namespace fs = std::filesystem;

// Exit code given to the test's own processes when it ends them at the close: a process
// that ends with another code had been ended before, by the code under test.
constexpr UINT kUntouchedExitCode = 77;

// The build gives the paths of the build's own files as Linux paths; Wine shows the Linux
// file system as drive Z.
fs::path BuildFile(const char* path) {
  std::string text = path;
  return text.starts_with("/") ? fs::path("Z:" + text) : fs::path(text);
}

TEST(ProcessQueryText, PutsTheNameInsideOneLiteralOrRefusesIt) {
  EXPECT_EQ(ProcessQueryText(L"Sovane.exe"),
            L"SELECT * FROM Win32_Process WHERE Name = \"Sovane.exe\"");
  EXPECT_EQ(ProcessQueryText(L"Bob's 休息.exe"),
            L"SELECT * FROM Win32_Process WHERE Name = \"Bob's 休息.exe\"");
  for (const wchar_t* name :
       {L"", L"x\" OR Name LIKE \"%", L"a\\\"b", L"C:\\Sovane.exe", L"Sovane\n.exe", L"*.exe"}) {
    EXPECT_EQ(ProcessQueryText(name), L"") << "refused: " << fs::path(name).string();
  }
}

// Starts copies of the test's stand-in program under chosen names in a folder of its own.
class WmiProcessesTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::path dummy = BuildFile(KT_SOVANE_DUMMY);
    ASSERT_TRUE(fs::exists(dummy)) << dummy.string();
    dummy_ = dummy;
    folder_ = fs::temp_directory_path() / ("kt-wmi-test-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder_);
    // A name of this run's own, so that nothing else running here is met.
    name_ = "Sovane-kt" + std::to_string(GetCurrentProcessId()) + ".exe";
  }
  void TearDown() override {
    for (PROCESS_INFORMATION& child : children_) {
      TerminateProcess(child.hProcess, kUntouchedExitCode);
      WaitForSingleObject(child.hProcess, INFINITE);
      CloseHandle(child.hProcess);
      CloseHandle(child.hThread);
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  size_t Start(const std::string& file_name) {
    fs::path copy = folder_ / file_name;
    if (!fs::exists(copy)) {
      fs::copy_file(dummy_, copy);
    }
    std::wstring command_line = L"\"" + copy.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    EXPECT_TRUE(CreateProcessW(copy.wstring().c_str(), command_line.data(), nullptr, nullptr, FALSE,
                               0, nullptr, nullptr, &startup, &child))
        << file_name;
    children_.push_back(child);
    return children_.size() - 1;
  }

  // Ends every child still running and tells, for each, whether something else ended it.
  std::vector<bool> EndedBefore() {
    std::vector<bool> ended;
    for (PROCESS_INFORMATION& child : children_) {
      TerminateProcess(child.hProcess, kUntouchedExitCode);
      WaitForSingleObject(child.hProcess, INFINITE);
      DWORD code = 0;
      GetExitCodeProcess(child.hProcess, &code);
      ended.push_back(code != kUntouchedExitCode);
    }
    return ended;
  }

  fs::path dummy_;
  fs::path folder_;
  std::string name_;
  std::vector<PROCESS_INFORMATION> children_;
};

TEST_F(WmiProcessesTest, EndsOneMatchThenTheRestAndNothingElse) {
  std::string upper = name_;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  Start(name_);
  Start(name_);
  Start(upper);
  Start("x" + name_);
  Start(name_ + ".exe");

  WmiProcesses processes;
  EXPECT_EQ(processes.FindProcesses(name_).size(), 3u);
  TerminateProcessesByName(processes, name_, MatchingProcesses::kFirst);
  EXPECT_EQ(processes.FindProcesses(name_).size(), 2u);
  TerminateProcessesByName(processes, name_, MatchingProcesses::kAll);
  EXPECT_TRUE(processes.FindProcesses(name_).empty());
  EXPECT_EQ(EndedBefore(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(WmiProcessesTest, AQuotationMarkInTheNameCannotWidenTheQuery) {
  Start(name_);
  WmiProcesses processes;
  for (std::string name : {"x\" OR Name LIKE \"%", "x' OR Name LIKE '%", "%"}) {
    EXPECT_TRUE(processes.FindProcesses(name).empty()) << name;
    TerminateProcessesByName(processes, name, MatchingProcesses::kAll);
  }
  EXPECT_EQ(EndedBefore(), std::vector<bool>{false});
}

TEST(WmiProcesses, NeverListsItselfAndKnowsItsOwnPath) {
  WmiProcesses processes;
  std::string path = processes.ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(fs::equivalent(fs::u8path(path), BuildFile(KT_UNIT_TESTS_EXE))) << path;
  std::string base = fs::u8path(path).filename().string();
  EXPECT_EQ(base, "kt_unit_tests.exe");
  EXPECT_TRUE(processes.FindProcesses(base).empty());
}

}  // namespace
}  // namespace kt::win32
