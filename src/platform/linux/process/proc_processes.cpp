// Lists processes by reading /proc and ends them with SIGTERM, the request to end that a
// program may still answer by cleaning up. Processes of other users, and setuid programs
// running for this user, are never listed: the user may not end them, or should not.

#include "platform/linux/process/proc_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace kt::gtk {

namespace {

// Appended by the kernel to /proc/PID/exe's target when the file was deleted or replaced.
constexpr std::string_view kDeletedSuffix = " (deleted)";

// Debian 12's <sys/pidfd.h> declares these without C linkage, so they are reached directly.
int PidfdOpen(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void PidfdSendSignal(int pidfd, int signal_number) {
  syscall(SYS_pidfd_send_signal, pidfd, signal_number, nullptr, 0);
}

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(x) == FoldCase(y);
         });
}

std::string LinkTarget(const std::string& link) {
  std::string target(256, '\0');
  for (;;) {
    ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length < 0) {
      return {};
    }
    if (static_cast<size_t>(length) < target.size()) {
      target.resize(static_cast<size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

std::string StripDeletedSuffix(std::string path) {
  if (path.size() > kDeletedSuffix.size() && path.ends_with(kDeletedSuffix)) {
    path.resize(path.size() - kDeletedSuffix.size());
  }
  return path;
}

std::string FirstArgument(const std::string& cmdline_file) {
  std::ifstream in(cmdline_file, std::ios::binary);
  std::string argument;
  std::getline(in, argument, '\0');
  return argument;
}

// True when the real, effective and saved user ids in /proc/PID/status are all `uid`.
bool WhollyOwnedBy(const std::string& status_file, uid_t uid) {
  std::ifstream in(status_file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("Uid:")) {
      continue;
    }
    std::istringstream ids(line.substr(4));
    for (int i = 0; i < 3; ++i) {
      unsigned long id = 0;
      if (!(ids >> id) || id != uid) {
        return false;
      }
    }
    return true;
  }
  return false;
}

class ProcProcess : public RunningProcess {
 public:
  explicit ProcProcess(int pidfd) : pidfd_(pidfd) {}
  ProcProcess(const ProcProcess&) = delete;
  ProcProcess& operator=(const ProcProcess&) = delete;
  ~ProcProcess() override { close(pidfd_); }

  void Terminate() override { PidfdSendSignal(pidfd_, SIGTERM); }

 private:
  int pidfd_;
};

}  // namespace

std::string_view BaseName(std::string_view path) {
  size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::vector<std::unique_ptr<RunningProcess>> ProcProcesses::FindProcesses(
    std::string_view image_name) {
  std::vector<std::unique_ptr<RunningProcess>> found;
  if (image_name.empty()) {
    return found;
  }
  std::vector<pid_t> pids;
  if (DIR* dir = opendir("/proc")) {
    while (const dirent* entry = readdir(dir)) {
      std::string_view name = entry->d_name;
      pid_t pid = 0;
      auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
      if (error == std::errc() && end == name.data() + name.size() && pid > 0) {
        pids.push_back(pid);
      }
    }
    closedir(dir);
  }
  std::sort(pids.begin(), pids.end());

  const pid_t self = getpid();
  const uid_t uid = getuid();
  for (pid_t pid : pids) {
    if (pid == self) {
      continue;
    }
    // The pidfd comes first: whatever /proc says after it is about the process it holds.
    int pidfd = PidfdOpen(pid);
    if (pidfd < 0) {
      continue;
    }
    auto process = std::make_unique<ProcProcess>(pidfd);
    std::string folder = "/proc/" + std::to_string(pid);
    if (!WhollyOwnedBy(folder + "/status", uid)) {
      continue;
    }
    std::string executable = StripDeletedSuffix(LinkTarget(folder + "/exe"));
    std::string argument = FirstArgument(folder + "/cmdline");
    if ((!executable.empty() && SameNameIgnoringCase(BaseName(executable), image_name)) ||
        (!argument.empty() && SameNameIgnoringCase(BaseName(argument), image_name))) {
      found.push_back(std::move(process));
    }
  }
  return found;
}

std::string ProcProcesses::ExecutablePath() {
  return StripDeletedSuffix(LinkTarget("/proc/self/exe"));
}

}  // namespace kt::gtk
