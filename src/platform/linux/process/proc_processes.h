#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_api.h"

namespace kt::gtk {

// Running processes from /proc. A process matches an image name when the base name of its
// executable (the target of /proc/PID/exe) or of its first argument (argv[0] in
// /proc/PID/cmdline) equals it without regard to ASCII letter case; both "/" and "\" end a
// folder, so a Windows program run under Wine matches by its Windows file name. Only
// processes wholly of this user (real, effective and saved user ids all ours) are listed,
// never this process itself, in ascending process id. Ending one sends SIGTERM through a
// pidfd taken before the process was examined, so a process id that is reused meanwhile is
// never signalled. A process that hides its /proc entries (another user's, hidepid) is not
// seen at all, and a kernel without pidfds (before 5.3) lists nothing.
class ProcProcesses : public ProcessApi {
 public:
  std::vector<std::unique_ptr<RunningProcess>> FindProcesses(std::string_view image_name) override;
  std::string ExecutablePath() override;
};

// The file name after the last "/" or "\" of a path.
std::string_view BaseName(std::string_view path);

}  // namespace kt::gtk
