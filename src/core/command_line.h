#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// How `--status` prints the running copy's status.
enum class StatusFormat { kLine, kJson };

// What the program's arguments ask for. It takes `--version`, `--help`, `--status` and
// `--status=json` and nothing else;
// with no argument it runs. Both platforms' entries read their arguments here, before they
// touch the single-instance lock or the display, so that asking for the version works while
// a copy runs and without a desktop.
struct CommandLineReply {
  bool run = true;           // no argument: the program as usual
  std::string standard_out;  // what to print, when it does not run
  std::string standard_error;
  int exit_status = 0;  // 0 for --version and --help, 2 for anything else
  // --status: ask the running copy and print its status in this form (run is false).
  std::optional<StatusFormat> status;
};

// `arguments` leaves out the program's own name; `program_name` is the name to show in the
// texts.
CommandLineReply ReadCommandLine(const std::vector<std::string>& arguments,
                                 std::string_view program_name);

}  // namespace kt
