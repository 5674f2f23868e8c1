#include "core/command_line.h"

#include "core/product.h"
#include "core/product_version.h"
#include "core/shown_argument.h"
#include "platform/text_catalogue.h"

namespace kt {

namespace {

// The exit status of a command-line mistake, as command-line programs commonly use it.
constexpr int kUsageStatus = 2;

std::string UsageLine(std::string_view program_name) {
  return FillIn(Tr("usage: %s [--version | --help | --status | --status=json]\n"), "%s",
                program_name);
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
        UsageLine(program_name) + "\n" +
        FillIn(Tr("%s is a break reminder: it runs hidden, counts working time and covers the "
                  "screen\n"
                  "for a rest when a work period runs out; a three-digit wake code ends a rest "
                  "early.\n"
                  "Alt and \"+\" during work open its settings panel. Started while a copy "
                  "runs, it\n"
                  "asks that copy to open the panel and ends.\n\n"
                  "  --version      print the version and end\n"
                  "  --help         print this text and end\n"
                  "  --status       print the running copy's state and the time left in it\n"
                  "                 (work 12:34, rest 01:20 or away) and end\n"
                  "  --status=json  the same as one JSON object for a status bar\n"),
               "%s", kProgramTitle);
    return reply;
  }
  const std::string complaint =
      arguments.size() > 1 ? std::string(Tr("takes one argument at most"))
                           : FillIn(Tr("unknown argument '%s'"), "%s", ShownArgument(arguments[0]));
  reply.standard_error =
      std::string(program_name) + ": " + complaint + "\n" + UsageLine(program_name);
  reply.exit_status = kUsageStatus;
  return reply;
}

int PrintCommandLineReply(const CommandLineReply& reply,
                          std::string_view program_name,
                          const WriteStandardStream& write_out,
                          const WriteStandardStream& write_error) {
  int status = reply.exit_status;
  if (!reply.standard_out.empty()) {
    if (const std::optional<std::string> failure = write_out(reply.standard_out)) {
      // Nobody got the text asked for: a script that reads it must not take it as done.
      write_error(std::string(program_name) + ": cannot write to standard output: " + *failure +
                  "\n");
      status = 1;
    }
  }
  if (!reply.standard_error.empty() && write_error(reply.standard_error) && status == 0) {
    status = 1;
  }
  return status;
}

}  // namespace kt
