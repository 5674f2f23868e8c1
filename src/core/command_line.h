#pragma once

#include <functional>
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

// Writes a text whole to standard output or standard error; nothing when it did, else the
// system's reason why not.
using WriteStandardStream = std::function<std::optional<std::string>(std::string_view text)>;

// Prints a reply that does not run the program and returns the exit status: the reply's, or 1
// when a text could not be written (then a line on standard error says so, where it still
// can), so that `--version >/dev/full` fails as any command-line program's output would.
int PrintCommandLineReply(const CommandLineReply& reply,
                          std::string_view program_name,
                          const WriteStandardStream& write_out,
                          const WriteStandardStream& write_error);

}  // namespace kt
