/*
 * Checks which processes TerminateProcessesByName ends, using a fake process table in place of
 * real ones. Each case starts its images in order, makes one call, and compares the ids left
 * running.
 */
#include "settings/terminate_processes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_processes.h"

namespace kt {
namespace {

using testing::ElementsAreArray;

TEST(TerminateProcessesByName, EndsTheFirstListedOrAllAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<std::string> table;
    MatchingProcesses which;
    std::vector<int> still_running;
  };
  // Ids count from 1 in starting order, so {1, 3} means only the second process ended. Names match
  // whole and in any letter case: "sovane.EXE" matches, "Sovane.exe.bak" does not.
  const Case kCases[] = {
      {"none of that name", {"Other.exe", "Sovane.exe.bak"}, MatchingProcesses::kFirst, {1, 2}},
      {"none at all", {}, MatchingProcesses::kAll, {}},
      {"first of two",
       {"Other.exe", "Sovane.exe", "sovane.EXE"},
       MatchingProcesses::kFirst,
       {1, 3}},
      {"all of two", {"Sovane.exe", "Other.exe", "SOVANE.exe"}, MatchingProcesses::kAll, {2}},
      {"first of one", {"Sovane.exe"}, MatchingProcesses::kFirst, {}},
  };
  for (const Case& c : kCases) {
    FakeProcesses processes;
    for (const std::string& image : c.table) {
      processes.Start(image);
    }
    TerminateProcessesByName(processes, "Sovane.exe", c.which);
    EXPECT_THAT(processes.RunningIds(), ElementsAreArray(c.still_running)) << c.name;
  }
}

TEST(TerminateProcessesByName, AFailingServiceEndsTheCallQuietly) {
  FakeProcesses processes;
  int id = processes.Start("Sovane.exe");
  // The listing throws, so the test also fails if the exception escapes. One listing means no
  // retry.
  processes.FailListingWithException();
  TerminateProcessesByName(processes, "Sovane.exe", MatchingProcesses::kAll);
  EXPECT_EQ(processes.listings(), 1);
  EXPECT_TRUE(processes.IsRunning(id));
}

}  // namespace
}  // namespace kt
