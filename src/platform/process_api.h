#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// One running process that ProcessApi::FindProcesses found. It lives no longer than the call
// of TerminateProcessesByName that asked for it.
class RunningProcess {
 public:
  virtual ~RunningProcess() = default;

  // Asks the system to end the process; a process that is gone or may not be ended is left
  // as it is, silently. Called by TerminateProcessesByName at most once per process.
  virtual void Terminate() = 0;
};

// The running processes of the system and this program's own executable, as the start-up
// clean-up and the autostart registration need them. Called on the user-interface thread.
class ProcessApi {
 public:
  virtual ~ProcessApi() = default;

  // The processes whose executable image name equals `image_name` without regard to letter
  // case, in the order the system lists them, never this process itself; empty when there is
  // none or the system cannot be asked. Called by TerminateProcessesByName once per start;
  // it waits for the system's answer (tens of milliseconds, longer on a first WMI query).
  virtual std::vector<std::unique_ptr<RunningProcess>> FindProcesses(
      std::string_view image_name) = 0;

  // The full path of this program's executable file (UTF-8, the platform's separators), or
  // empty when it cannot be learnt. Called by the autostart registration once per start.
  virtual std::string ExecutablePath() = 0;
};

}  // namespace kt
