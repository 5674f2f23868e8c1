#include "platform/linux/process/proc_processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/terminate_processes.h"

namespace kt::gtk {
namespace {

namespace fs = std::filesystem;

constexpr char kSleep[] = "/bin/sleep";

// Starts real processes (copies of sleep under chosen names) and tells afterwards which of
// them were sent SIGTERM: each child is killed with SIGKILL at the end, and a process that
// had already been sent SIGTERM is recorded by the kernel as ended by SIGTERM.
class ProcProcessesTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kt-proc-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // A name of this run's own: a real copy of the program, running as the same user,
    // ends processes named exactly "Sovane.exe", and must not meet these.
    name_ = "Sovane-kt" + std::to_string(getpid()) + ".exe";
  }
  void TearDown() override {
    for (pid_t pid : children_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(folder_);
  }

  std::string Path(const std::string& name) { return folder_ + "/" + name; }
  std::string Copy(const std::string& name) {
    fs::copy_file(kSleep, Path(name));
    fs::permissions(Path(name), fs::perms::owner_all | fs::perms::group_exec |
                                    fs::perms::others_exec | fs::perms::others_read);
    return Path(name);
  }

  // Runs `program` with `argv0` as its first argument, as `uid` when given; returns once
  // the program has replaced the child (or the child failed).
  pid_t Start(const std::string& program, const std::string& argv0, uid_t uid = getuid()) {
    int ready[2];
    EXPECT_EQ(pipe2(ready, O_CLOEXEC), 0);
    pid_t pid = fork();
    if (pid == 0) {
      // The pipe closes unread when execv succeeds; a byte in it says the child failed.
      if (uid == getuid() || (setgid(uid) == 0 && setuid(uid) == 0)) {
        const char* argv[] = {argv0.c_str(), "1000", nullptr};
        execv(program.c_str(), const_cast<char* const*>(argv));
      }
      [[maybe_unused]] ssize_t written = write(ready[1], "x", 1);
      _exit(127);
    }
    close(ready[1]);
    char byte;
    EXPECT_EQ(read(ready[0], &byte, 1), 0) << "the child did not start " << program;
    close(ready[0]);
    children_.push_back(pid);
    return pid;
  }

  // The signal that ended each child, after killing every one that is still running.
  std::vector<int> EndingSignals(const std::vector<pid_t>& pids) {
    std::vector<int> signals;
    for (pid_t pid : pids) {
      kill(pid, SIGKILL);
      int status = 0;
      waitpid(pid, &status, 0);
      signals.push_back(WIFSIGNALED(status) ? WTERMSIG(status) : -1);
      children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
    }
    return signals;
  }

  std::string folder_;
  std::string name_;
  std::vector<pid_t> children_;
};

TEST_F(ProcProcessesTest, EndsTheFirstMatchThenTheRestAndNoOtherProcess) {
  // Matching by the executable's own name, by argv[0] through a link and by a Windows path
  // as Wine gives it, each in another letter case.
  std::string upper = name_;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  fs::create_directory(Path("link"));
  fs::create_symlink(kSleep, Path("link/" + upper));
  std::vector<pid_t> matching = {
      Start(Copy(name_), name_),
      Start(Path("link/" + upper), Path("link/" + upper)),
      Start(kSleep, "Z:\\tmp\\" + upper.substr(0, 3) + name_.substr(3)),
  };
  std::vector<pid_t> others = {
      Start(Copy(name_ + ".old"), Path(name_ + ".old")),
      Start(kSleep, "/tmp/" + name_ + "/sleep"),
      Start(kSleep, "x" + name_),
  };

  ProcProcesses processes;
  ASSERT_EQ(processes.FindProcesses(name_).size(), 3u);
  TerminateProcessesByName(processes, name_, MatchingProcesses::kFirst);
  pid_t first = *std::min_element(matching.begin(), matching.end());
  EXPECT_EQ(EndingSignals({first}), std::vector<int>{SIGTERM}) << "the lowest process id";

  matching.erase(std::find(matching.begin(), matching.end(), first));
  TerminateProcessesByName(processes, name_, MatchingProcesses::kAll);
  EXPECT_EQ(EndingSignals(matching), std::vector<int>(2, SIGTERM));
  EXPECT_EQ(EndingSignals(others), std::vector<int>(3, SIGKILL));
  EXPECT_TRUE(processes.FindProcesses(name_).empty());
}

TEST_F(ProcProcessesTest, LeavesOtherUsersProcessesAlone) {
  if (getuid() != 0) {
    GTEST_SKIP() << "starting another user's process needs root";
  }
  constexpr uid_t kNobody = 65534;
  fs::permissions(folder_, fs::perms::all);
  pid_t theirs = Start(Copy(name_), name_, kNobody);
  ProcProcesses processes;
  EXPECT_TRUE(processes.FindProcesses(name_).empty());
  TerminateProcessesByName(processes, name_, MatchingProcesses::kAll);
  EXPECT_EQ(EndingSignals({theirs}), std::vector<int>{SIGKILL});
}

// Other test processes of this very program may be running alongside, so the check runs in
// a copy of it under a name of its own, started with this test alone.
TEST_F(ProcProcessesTest, NeverListsItself) {
  ProcProcesses processes;
  std::string self = processes.ExecutablePath();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(self, fs::canonical("/proc/self/exe").string());
  if (std::getenv("KT_PROC_SELF_CHECK") != nullptr) {
    EXPECT_TRUE(processes.FindProcesses(BaseName(self)).empty());
    return;
  }
  std::string copy = Path("kt-self-" + std::to_string(getpid()));
  fs::copy_file(self, copy);
  fs::permissions(copy, fs::perms::owner_all);
  pid_t child = fork();
  if (child == 0) {
    setenv("KT_PROC_SELF_CHECK", "1", 1);
    const char* argv[] = {copy.c_str(), "--gtest_filter=ProcProcessesTest.NeverListsItself",
                          nullptr};
    execv(copy.c_str(), const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(ProcProcessesBaseName, EitherSeparatorEndsAFolder) {
  EXPECT_EQ(BaseName("/usr/bin/sleep"), "sleep");
  EXPECT_EQ(BaseName("C:\\Program Files\\Bremo\\Sovane.exe"), "Sovane.exe");
  EXPECT_EQ(BaseName("Z:\\tmp/mixed\\Sovane.exe"), "Sovane.exe");
  EXPECT_EQ(BaseName("Sovane.exe"), "Sovane.exe");
  EXPECT_EQ(BaseName("/tmp/folder/"), "");
}

}  // namespace
}  // namespace kt::gtk
