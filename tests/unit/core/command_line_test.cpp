// The program's arguments: --version and --help answer on standard output with status 0,
// --status and --status=json ask the running copy, anything else is a usage error on standard error
// with status 2, none runs the program.

#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/product_version.h"

namespace kt {
namespace {

TEST(CommandLineTest, NoArgumentRuns) {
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
    EXPECT_EQ(reply.status, format) << argument;
    EXPECT_TRUE(reply.standard_out.empty()) << argument;
    EXPECT_TRUE(reply.standard_error.empty()) << argument;
  }
  EXPECT_FALSE(ReadCommandLine({"--version"}, "korvel-tavio").status);
  EXPECT_NE(ReadCommandLine({"--help"}, "korvel-tavio").standard_out.find("--status=json"),
            std::string::npos);
}

TEST(CommandLineTest, AnythingElseIsAUsageError) {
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

}  // namespace
}  // namespace kt
