#include "core/command_line.h"

#include "core/product.h"
#include "core/product_version.h"

namespace kt {

namespace {

// The exit status of a command-line mistake, as command-line programs commonly use it.
constexpr int kUsageStatus = 2;

std::string UsageLine(std::string_view program_name) {
  return "usage: " + std::string(program_name) +
         " [--version | --help | --status | --status=json]\n";
}

}  // namespace

CommandLineReply ReadCommandLine(const std::vector<std::string>& arguments,
                                 std::string_view program_name) {
  CommandLineReply reply;
  if (arguments.empty()) {
    return reply;
  }
  reply.run = false;
  if (arguments.size() == 1 && arguments[0] == "--version") {
    reply.standard_out = std::string(kProgramTitle) + " " + std::string(kProductVersion) + "\n";
    return reply;
  }
  if (arguments.size() == 1 && (arguments[0] == "--status" || arguments[0] == "--status=json")) {
    reply.status = arguments[0] == "--status" ? StatusFormat::kLine : StatusFormat::kJson;
    return reply;
  }
  if (arguments.size() == 1 && arguments[0] == "--help") {
    reply.standard_out =
        UsageLine(program_name) + "\n" + std::string(kProgramTitle) +
        " is a break reminder: it runs hidden, counts working time and covers the screen\n"
        "for a rest when a work period runs out; a three-digit wake code ends a rest early.\n"
        "Alt and \"+\" during work open its settings panel. Started while a copy runs, it\n"
        "asks that copy to open the panel and ends.\n\n"
        "  --version      print the version and end\n"
        "  --help         print this text and end\n"
        "  --status       print the running copy's state and the time left in it\n"
        "                 (work 12:34, rest 01:20 or away) and end\n"
        "  --status=json  the same as one JSON object for a status bar\n";
    return reply;
  }
  const std::string complaint = arguments.size() > 1 ? "takes one argument at most"
                                                     : "unknown argument '" + arguments[0] + "'";
  reply.standard_error =
      std::string(program_name) + ": " + complaint + "\n" + UsageLine(program_name);
  reply.exit_status = kUsageStatus;
  return reply;
}

}  // namespace kt
