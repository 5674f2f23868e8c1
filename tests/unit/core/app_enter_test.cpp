/*
 * Checks what start-up makes of the stored settings. Each case builds a fresh harness, stores a
 * value or leaves it missing, calls Start and reads the result from the core; values must be
 * stored before Start, which is when they are read. Lengths are stored in seconds and held in
 * ticks, ten to the second. A missing value and one out of range can lead to different results, so
 * the tables keep them as separate cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;

struct NumberCase {
  const char* name;
  std::optional<std::int32_t> stored;  // nullopt: nothing stored
  std::int32_t expected;
};

// The range is 1 to 5400 seconds, both ends included. A missing length gives the short
// demonstration of 10 ticks, while one out of range gives the standard 2700 seconds, 27000 ticks.
TEST(AppEnterTest, WorkLengthInTicks) {
  const NumberCase cases[] = {
      {"missing: the demonstration's second", std::nullopt, 10},
      {"0 is out of range", 0, 27000},
      {"1 is the least", 1, 10},
      {"5400 is the most", 5400, 54000},
      {"5401 is out of range", 5401, 27000},
      {"negative", -5, 27000},
      {"a standard length", 2700, 27000},
  };
  for (const auto& c : cases) {
    AppHarness h;
    if (c.stored) {
      h.StoreLengths(*c.stored);
    }
    h.Start();
    EXPECT_EQ(h.core().BusyTicks, c.expected) << c.name;
  }
}

// The range here is 10 to 600 seconds; outside it the rest becomes 180 seconds, 1800 ticks, and
// without a stored value 100 ticks.
TEST(AppEnterTest, RestLengthInTicks) {
  const NumberCase cases[] = {
      {"missing: the demonstration's ten seconds", std::nullopt, 100},
      {"9 is out of range", 9, 1800},
      {"10 is the least", 10, 100},
      {"600 is the most", 600, 6000},
      {"601 is out of range", 601, 1800},
  };
  for (const auto& c : cases) {
    AppHarness h;
    if (c.stored) {
      h.settings.Set("RestExpired", *c.stored);
    }
    h.Start();
    EXPECT_EQ(h.core().RestTicks, c.expected) << c.name;
  }
}

// Unlike the lengths, a value outside 2 to 5 goes to the nearer end and not to a standard value: 9
// gives 5, -3 gives 2.
TEST(AppEnterTest, PostponementMinutesAreClamped) {
  const NumberCase cases[] = {
      {"missing", std::nullopt, 2},
      {"1 gives 2", 1, 2},
      {"-3 gives 2", -3, 2},
      {"2", 2, 2},
      {"3", 3, 3},
      {"5", 5, 5},
      {"9 gives 5", 9, 5},
  };
  for (const auto& c : cases) {
    AppHarness h;
    if (c.stored) {
      h.settings.Set("DelayMinute", *c.stored);
    }
    h.Start();
    EXPECT_EQ(h.core().DelayMinutes, c.expected) << c.name;
  }
}

TEST(AppEnterTest, NaturalBreaksIsOnUnlessZeroIsStored) {
  const NumberCase cases[] = {
      {"missing: on", std::nullopt, 1}, {"0 is off", 0, 0},      {"1 is on", 1, 1},
      {"2 is out of range: on", 2, 1},  {"negative: on", -1, 1},
  };
  for (const auto& c : cases) {
    AppHarness h;
    if (c.stored) {
      h.settings.Set("NaturalBreaks", *c.stored);
    }
    h.Start();
    EXPECT_EQ(h.core().NaturalBreaks, c.expected == 1) << c.name;
  }
}

TEST(AppEnterTest, WakeCodeIsRepaired) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::array<std::int32_t, 3> code;
    const char* text;
  };
  // Fewer than three characters give the whole default. Otherwise each place is repaired on its
  // own: a numeral above 2 takes the default's digit for that place, so 937 becomes 021, while a
  // character that is no numeral becomes 0, so 2x2 becomes 202.
  const Case cases[] = {
      {"missing gives the default", std::nullopt, {0, 2, 1}, "021"},
      {"a valid code", "120", {1, 2, 0}, "120"},
      {"one character gives the default", "2", {0, 2, 1}, "021"},
      {"two characters give the default", "22", {0, 2, 1}, "021"},
      {"empty gives the default", "", {0, 2, 1}, "021"},
      {"four characters: first, third and fourth", "1020", {1, 2, 0}, "120"},
      {"a letter in the middle gives 0", "2x2", {2, 0, 2}, "202"},
      {"numerals 3 to 9 give the default's digit", "937", {0, 2, 1}, "021"},
      {"a 9 in the middle only", "191", {1, 2, 1}, "121"},
      {"non-ASCII characters count as one each", "1中2", {1, 0, 2}, "102"},
      {"full-width numerals are no numerals", "１２０", {0, 0, 0}, "000"},
  };
  for (const auto& c : cases) {
    AppHarness h;
    if (c.stored) {
      h.settings.Set("WakeCode", *c.stored);
    }
    h.Start();
    EXPECT_EQ(h.core().StoredCode, c.code) << c.name;
    EXPECT_EQ(h.core().WakeCodeText, c.text) << c.name;
  }
}

// Each value stored here needs repair, yet the repair stays in memory and the store keeps what it
// held.
TEST(AppEnterTest, NothingIsWrittenBackAtStartUp) {
  AppHarness h;
  h.StoreLengths(0, 9999);
  h.settings.Set("WakeCode", std::string("9"));
  h.settings.Set("DelayMinute", 40);
  h.settings.Set("NaturalBreaks", 7);
  h.Start();
  EXPECT_TRUE(h.settings.writes().empty());
}

TEST(AppEnterTest, ProgressStepFillsTheTrackOverTheRest) {
  for (const std::int32_t rest_seconds : {10, 77, 180, 600}) {
    AppHarness h({1366, 768, 96});
    h.settings.Set("RestExpired", rest_seconds);
    h.Start();
    // A rest of 10 seconds has 100 ticks, so the step is 13.66 of the 1366 pixels. For 77 seconds
    // it is no round number, hence the tolerance.
    EXPECT_NEAR(h.core().ProgressStep * static_cast<float>(h.core().RestTicks), 1366.0f, 1e-3f)
        << rest_seconds;
  }
}

TEST(AppEnterTest, InstallsTheHookAndEnablesTheCycleTimer) {
  AppHarness h;
  h.Start();
  EXPECT_EQ(h.hook.calls(), std::vector<std::string>{"install"});
  EXPECT_TRUE(h.core().tmrNap().Enabled());
}

}  // namespace
}  // namespace kt
