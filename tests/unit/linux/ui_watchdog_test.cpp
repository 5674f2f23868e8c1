#include "platform/linux/process/ui_watchdog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "test_case_name.h"

namespace kt::gtk {
namespace {

constexpr std::int64_t kLimitMs = 15000;

// Times in milliseconds on a clock of the test's own.
TEST(HangWatch, LooksOnlyWhileTheKeyboardIsHeldAndAfterTheLimitLessTheSecondLook) {
  HangWatch watch(kLimitMs);
  EXPECT_FALSE(watch.Look(0, 1'000'000)) << "nothing held yet";

  watch.Hold(1000);
  EXPECT_EQ(watch.NextLookMs(), 15000);
  watch.Progress(16000);
  EXPECT_EQ(watch.NextLookMs(), 30000) << "progress moves the first look";

  watch.Release();
  EXPECT_FALSE(watch.Look(100'000, 100'000)) << "a hidden rest screen holds nothing";
}

struct Stop {
  std::int64_t from_ms;
  std::int64_t until_ms;
};

// One run of both threads, a millisecond at a time: the keyboard is held at 0; the
// user-interface thread makes progress every 100 ms while it runs, until it hangs, and once
// more 50 ms after each continue (a turn of the loop); the watchdog's thread sleeps until its
// next look and, like every thread, runs only while the process is not stopped.
struct WatchdogRun {
  const char* name;
  std::optional<std::int64_t> hang_at_ms;   // the user-interface thread hangs from then on
  std::vector<Stop> stops;                  // the whole process stopped
  std::optional<std::int64_t> ended_at_ms;  // when the watchdog ends the program; none: never
};

std::optional<std::int64_t> EndOfRun(const WatchdogRun& run, std::int64_t until_ms) {
  HangWatch watch(kLimitMs);
  watch.Hold(0);
  std::int64_t planned = watch.NextLookMs();
  std::int64_t continued_at = -1;
  for (std::int64_t now = 1; now <= until_ms; ++now) {
    bool stopped = false;
    for (const Stop& stop : run.stops) {
      stopped = stopped || (now >= stop.from_ms && now < stop.until_ms);
      if (now == stop.until_ms) {
        continued_at = now;
      }
    }
    if (stopped) {
      continue;
    }
    const bool hung = run.hang_at_ms.has_value() && now >= *run.hang_at_ms;
    if (!hung && (now % 100 == 0 || now == continued_at + 50)) {
      watch.Progress(now);
    }
    if (now >= planned) {
      if (watch.Look(planned, now)) {
        return now;
      }
      planned = watch.NextLookMs();
    }
  }
  return std::nullopt;
}

class WatchdogRunTest : public testing::TestWithParam<WatchdogRun> {};

TEST_P(WatchdogRunTest, EndsTheProgramOnlyForAHangWhileItRuns) {
  const WatchdogRun& run = GetParam();
  EXPECT_EQ(EndOfRun(run, 120'000), run.ended_at_ms);
}

INSTANTIATE_TEST_SUITE_P(
    HangWatch,
    WatchdogRunTest,
    testing::Values(
        WatchdogRun{"AHangEndsItAfterTheLimit", 5000, {}, 19900},
        WatchdogRun{"NoHangNoStop", std::nullopt, {}, std::nullopt},
        WatchdogRun{"StoppedForSixteenSeconds", std::nullopt, {{3000, 19000}}, std::nullopt},
        WatchdogRun{"StoppedForTwentySeconds", std::nullopt, {{3000, 23000}}, std::nullopt},
        WatchdogRun{"StoppedForAMinute", std::nullopt, {{3000, 63000}}, std::nullopt},
        WatchdogRun{"StoppedTwiceForLong",
                    std::nullopt,
                    {{3000, 23000}, {30000, 70000}},
                    std::nullopt},
        // Stopped right after the grab, so that the first look is due at 14000 ms: continued
        // just before it, on it, and late but within the tolerance.
        WatchdogRun{"ContinuedJustBeforeTheFirstLook", std::nullopt, {{50, 13990}}, std::nullopt},
        WatchdogRun{"ContinuedOnTheFirstLook", std::nullopt, {{50, 14000}}, std::nullopt},
        WatchdogRun{"ContinuedWithinTheToleranceOfTheFirstLook",
                    std::nullopt,
                    {{50, 15500}},
                    std::nullopt},
        // A hang that a stop interrupts: the limit counts again from the continue.
        WatchdogRun{"HungThenStoppedForLong", 5000, {{8000, 40000}}, 55000},
        // A short stop, within the tolerance, is no reason to wait longer.
        WatchdogRun{"HungThenStoppedBrieflyOverTheSecondLook", 5000, {{19500, 20500}}, 20500},
        WatchdogRun{"HungAfterAStop", 30000, {{3000, 23000}}, 44900}),
    [](const testing::TestParamInfo<WatchdogRun>& param_info) {
      return TestCaseName(param_info.param.name, param_info.index);
    });

}  // namespace
}  // namespace kt::gtk
