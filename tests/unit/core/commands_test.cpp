// The commands that the panel and the wake controls give the core, called while the form is
// hidden and the tick source holds back the ticks of the work period.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;

constexpr std::int64_t kTickMs = 100;

// A started program in its first work period of `work_seconds`, with `owed` ticks of it
// passed on the clock but not delivered yet (the hidden form's timer waits for the period's
// end).
void StartWithTicksOwed(AppHarness& h, std::int32_t work_seconds, std::int32_t owed) {
  h.StartWithLengths(work_seconds, 180);
  h.timers.Advance(owed * kTickMs);
  ASSERT_EQ(h.core().BusyCount, 0) << "the ticks should still be owed";
}

TEST(CommandsTest, AShorterWorkLengthCountsTheOwedTicksFirstAndStartsTheRestOnTheNextTick) {
  AppHarness h;
  StartWithTicksOwed(h, 3600, 30000);
  h.core().SetWorkLength(45);
  EXPECT_EQ(h.core().BusyCount, 30000) << "owed ticks count against the old length";
  EXPECT_EQ(h.core().BusyTicks, 45 * kTicksPerMinute);
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  EXPECT_FALSE(h.window().visible());
  h.timers.Advance(kTickMs);
  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
  EXPECT_TRUE(h.window().visible());
}

TEST(CommandsTest, ALongerWorkLengthMovesTheEndOfTheWorkPeriod) {
  AppHarness h;
  StartWithTicksOwed(h, 2700, 20000);
  h.core().SetWorkLength(90);
  EXPECT_EQ(h.core().BusyCount, 20000);
  // The work period ends on tick 54001, not on the 27001 the old length had planned.
  h.timers.Advance((54000 - 20000) * kTickMs);
  EXPECT_FALSE(h.window().visible());
  h.timers.Advance(kTickMs);
  EXPECT_TRUE(h.window().visible());
}

TEST(CommandsTest, ARestLengthCountsTheOwedTicksAndSetsTheProgressStep) {
  AppHarness h;
  StartWithTicksOwed(h, 2700, 500);
  h.core().SetRestLength(5);
  EXPECT_EQ(h.core().BusyCount, 500);
  EXPECT_EQ(h.core().RestTicks, 5 * kTicksPerMinute);
  EXPECT_EQ(h.core().ProgressStep, static_cast<float>(1024.0 / (5 * kTicksPerMinute)));
}

TEST(CommandsTest, PostponingARestBringsTheNextOneAfterThatManyTicks) {
  AppHarness h;
  StartWithTicksOwed(h, 60, 0);
  h.RunTicks(601);
  ASSERT_EQ(h.core().CycleState, CycleState::kRest);
  h.core().Postpone(120);
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  EXPECT_EQ(h.core().BusyCount, 600 - 120);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(120);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
  // A postponement of 0 is a skip: a full work period follows.
  h.core().Postpone(0);
  EXPECT_EQ(h.core().BusyCount, 0);
}

TEST(CommandsTest, CodeDigitsStepAndSetAndRefuseAnIndexOutsideTheCode) {
  AppHarness h;
  StartWithTicksOwed(h, 2700, 0);
  h.core().ClearEnteredCode();
  EXPECT_EQ(h.core().StepEnteredDigit(1), 0);
  EXPECT_EQ(h.core().StepEnteredDigit(1), 1);
  EXPECT_EQ(h.core().StepEnteredDigit(1), 2);
  EXPECT_EQ(h.core().StepEnteredDigit(1), 0);
  EXPECT_THROW(h.core().StepEnteredDigit(3), std::out_of_range);
  h.core().SetStoredDigit(0, 2);
  EXPECT_EQ(h.core().WakeCodeText, "221");
  EXPECT_THROW(h.core().SetStoredDigit(3, 0), std::out_of_range);
  EXPECT_EQ(h.core().WakeCodeText, "221");
}

}  // namespace
}  // namespace kt
