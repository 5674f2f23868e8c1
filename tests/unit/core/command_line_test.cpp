// The program's arguments: --version and --help answer on standard output with status 0,
// --status and --status=json ask the running copy, anything else is a usage error on standard error
// with status 2, none runs the program.

#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/product_version.h"
#include "core/shown_argument.h"

namespace kt {
namespace {

TEST(CommandLineTest, NoArgumentRuns) {
  // The second argument is the program's name as it appears in usage and error texts.
  const CommandLineReply reply = ReadCommandLine({}, "korvel-tavio");
  EXPECT_TRUE(reply.run);
  EXPECT_EQ(reply.exit_status, 0);
  EXPECT_TRUE(reply.standard_out.empty());
  EXPECT_TRUE(reply.standard_error.empty());
}

TEST(CommandLineTest, VersionAndHelpPrintToStandardOutput) {
  const CommandLineReply version = ReadCommandLine({"--version"}, "korvel-tavio");
  EXPECT_FALSE(version.run);
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.standard_out, "Korvel Tavio " + std::string(kProductVersion) + "\n");
  EXPECT_TRUE(version.standard_error.empty());

  const CommandLineReply help = ReadCommandLine({"--help"}, "korvel-tavio");
  EXPECT_FALSE(help.run);
  EXPECT_EQ(help.exit_status, 0);
  // rfind with position 0 looks for a match at the very start only, so this checks how the text
  // begins, whatever follows it.
  EXPECT_EQ(help.standard_out.rfind(
                "usage: korvel-tavio [--version | --help | --status | --status=json]\n", 0),
            0u)
      << help.standard_out;
  EXPECT_NE(help.standard_out.find("--version"), std::string::npos);
  EXPECT_TRUE(help.standard_error.empty());
}

TEST(CommandLineTest, StatusAsksTheRunningCopyInTheFormGiven) {
  const std::pair<const char*, StatusFormat> cases[] = {{"--status", StatusFormat::kLine},
                                                        {"--status=json", StatusFormat::kJson}};
  for (const auto& [argument, format] : cases) {
    const CommandLineReply reply = ReadCommandLine({argument}, "korvel-tavio");
    EXPECT_FALSE(reply.run) << argument;
    // The status field is optional, and an empty one is unequal to any format; this line therefore
    // also checks that it was set.
    EXPECT_EQ(reply.status, format) << argument;
    EXPECT_TRUE(reply.standard_out.empty()) << argument;
    EXPECT_TRUE(reply.standard_error.empty()) << argument;
  }
  // An empty status tells the caller not to ask a running copy, which is how the other replies
  // differ from this one.
  EXPECT_FALSE(ReadCommandLine({"--version"}, "korvel-tavio").status);
  EXPECT_NE(ReadCommandLine({"--help"}, "korvel-tavio").standard_out.find("--status=json"),
            std::string::npos);
}

TEST(CommandLineTest, AnythingElseIsAUsageError) {
  // Arguments match whole and with their case, so --Version and --status=JSON are unknown. The
  // count is checked as well: two arguments that would each be valid alone still give the
  // complaint about their number.
  const struct {
    std::vector<std::string> arguments;
    std::string complaint;
  } cases[] = {
      {{"-v"}, "unknown argument '-v'"},
      {{"--Version"}, "unknown argument '--Version'"},
      {{""}, "unknown argument ''"},
      {{"--version=1"}, "unknown argument '--version=1'"},
      {{"--version", "--help"}, "takes one argument at most"},
      {{"--help", "extra"}, "takes one argument at most"},
      {{"--status=JSON"}, "unknown argument '--status=JSON'"},
      {{"--status="}, "unknown argument '--status='"},
      {{"--status", "--status=json"}, "takes one argument at most"},
  };
  for (const auto& c : cases) {
    // Another program name than in the tests above shows that the texts use the name passed in,
    // both before the complaint and in the usage line.
    const CommandLineReply reply = ReadCommandLine(c.arguments, "KorvelTavio.exe");
    EXPECT_FALSE(reply.run) << c.complaint;
    EXPECT_EQ(reply.exit_status, 2) << c.complaint;
    EXPECT_TRUE(reply.standard_out.empty()) << c.complaint;
    EXPECT_FALSE(reply.status) << c.complaint;
    EXPECT_EQ(reply.standard_error,
              "KorvelTavio.exe: " + c.complaint +
                  "\nusage: KorvelTavio.exe [--version | --help | --status | --status=json]\n");
  }
}

// An unknown argument reaches the terminal only as text: nothing in it that a terminal would
// act on, and no more than a line's worth of it.
TEST(CommandLineTest, AnUnknownArgumentIsShownEscapedAndCut) {
  // As long as an argument may be without being cut: 64 characters stay whole, a 65th is replaced
  // by three dots.
  const std::string sixty_four(64, 'a');
  const struct {
    std::string argument;
    // Control characters and bytes that are not valid UTF-8 appear as \x and two hex digits, one
    // byte at a time; quotes and backslashes get a backslash, so that the closing quote stays
    // clear. Valid text in other scripts stays readable. The limit counts characters of the
    // argument, not bytes: 63 letters and two Chinese characters keep the first of the two.
    std::string shown;
  } cases[] = {
      {"-v", "-v"},
      {"\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
      {"line\nbreak\ttab\r", "line\\x0abreak\\x09tab\\x0d"},
      {"del\x7f", "del\\x7f"},
      {"c1\xc2\x9b"
       "31m",
       "c1\\xc2\\x9b31m"},
      {"休息/пауза", "休息/пауза"},
      {"bad\xff\xc3(\xed\xa0\x80", "bad\\xff\\xc3(\\xed\\xa0\\x80"},
      {"it's a \\", "it\\'s a \\\\"},
      {sixty_four, sixty_four},
      {sixty_four + "b", sixty_four + "..."},
      {std::string(128 * 1024, 'x'), std::string(64, 'x') + "..."},
      {std::string(63, 'a') + "休息", std::string(63, 'a') + "休..."},
      {std::string(64, '\x1b'),
       [] {
         std::string escaped;
         // The cut is made on the argument and not on its escaped form: 64 escape characters
         // become 256 shown ones, with no dots after them.
         for (int i = 0; i < 64; ++i) {
           escaped += "\\x1b";
         }
         return escaped;
       }()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownArgument(c.argument), c.shown);
    // The same text again through the whole reply, so that the escaped form, and not the raw
    // argument, is what reaches standard error.
    const CommandLineReply reply = ReadCommandLine({c.argument}, "korvel-tavio");
    EXPECT_EQ(reply.standard_error,
              "korvel-tavio: unknown argument '" + c.shown +
                  "'\nusage: korvel-tavio [--version | --help | --status | --status=json]\n");
  }
}

// A text that cannot be written makes the status 1, with a line on standard error where
// that still works; written texts keep the reply's status.
TEST(CommandLineTest, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
  // A failed write turns a status of 0 into 1, but a usage error keeps its 2 even when its own
  // text is lost. When both outputs fail there is nowhere left to tell it, so the error text stays
  // empty.
  const struct {
    std::vector<std::string> arguments;
    bool out_fails;
    bool error_fails;
    int status;
    std::string error_text;
  } cases[] = {
      {{"--version"}, false, false, 0, ""},
      {{"--version"},
       true,
       false,
       1,
       "korvel-tavio: cannot write to standard output: No space left on device\n"},
      {{"--help"},
       true,
       false,
       1,
       "korvel-tavio: cannot write to standard output: No space left on device\n"},
      {{"--help"}, true, true, 1, ""},
      {{"-x"},
       false,
       false,
       2,
       "korvel-tavio: unknown argument '-x'\nusage: korvel-tavio [--version | --help | --status | "
       "--status=json]\n"},
      {{"-x"}, false, true, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    std::string out;
    std::string error;
    const auto writer = [](std::string& to, bool fails) {
      return [&to, fails](std::string_view text) -> std::optional<std::string> {
        if (fails) {
          return "No space left on device";
        }
        to += text;
        return std::nullopt;
      };
    };
    const CommandLineReply reply = ReadCommandLine(c.arguments, "korvel-tavio");
    EXPECT_EQ(PrintCommandLineReply(reply, "korvel-tavio", writer(out, c.out_fails),
                                    writer(error, c.error_fails)),
              c.status);
    // Compared whole, so a successful --version or --help must leave standard error untouched.
    EXPECT_EQ(error, c.error_text);
    // A failing writer stores nothing, hence the empty text; otherwise the reply's text must
    // arrive complete and only once.
    EXPECT_EQ(out, c.out_fails ? "" : reply.standard_out);
  }
}

}  // namespace
}  // namespace kt
