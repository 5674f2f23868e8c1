/*
 * Pins down the limits on postponing a rest and the mode that is offered next. Two tests run
 * through the 64 counter states and compare ModeAvailable and NextWakeMode with rules written out
 * in the test, while the others use small tables. The expected round is built with ModeAvailable
 * itself, so a wrong limit shows in the availability test and not there.
 */
#include "core/wake_modes.h"

#include <gtest/gtest.h>

#include "core/ticks.h"
#include "core/wake_mode_cases.h"

namespace kt {
namespace {

using testing::Counters;
using testing::Describe;
using testing::EveryCounterState;
using testing::kEveryWakeMode;

// The casts tie each enumerator to its number, so renumbering one fails here even when the code
// still compiles.
TEST(WakeModeTest, TheStoredNumbersOfTheModesStay) {
  EXPECT_EQ(static_cast<int>(WakeMode::kLocked), 0);
  EXPECT_EQ(static_cast<int>(WakeMode::kLong), 1);
  EXPECT_EQ(static_cast<int>(WakeMode::kShort), 2);
  EXPECT_EQ(static_cast<int>(WakeMode::kSkip), 3);
  EXPECT_EQ(static_cast<int>(CycleState::kRest), 0);
  EXPECT_EQ(static_cast<int>(CycleState::kWork), 1);
}

// The locked mode is not available in any state; the round reaches it only as the fallback. A long
// postponement is allowed once, a short one three times, and a skip needs both fewer than three
// skips and none granted since the last full rest.
TEST(WakeModeTest, AvailabilityFollowsTheLimits) {
  for (const Counters& c : EveryCounterState()) {
    SCOPED_TRACE(Describe(WakeMode::kLocked, c));
    EXPECT_FALSE(ModeAvailable(WakeMode::kLocked, c.uses, c.skip_used));
    EXPECT_EQ(ModeAvailable(WakeMode::kLong, c.uses, c.skip_used), c.uses.long_uses == 0);
    EXPECT_EQ(ModeAvailable(WakeMode::kShort, c.uses, c.skip_used), c.uses.short_uses < 3);
    EXPECT_EQ(ModeAvailable(WakeMode::kSkip, c.uses, c.skip_used),
              c.uses.skips < 3 && !c.skip_used);
  }
}

TEST(WakeModeTest, TheButtonGoesRoundLockedShortLongSkipLeavingOutModesNotAvailable) {
  // The round in order; the locked mode closes it.
  const WakeMode round[] = {WakeMode::kLocked, WakeMode::kShort, WakeMode::kLong, WakeMode::kSkip};
  // A mode's position in the round is not its enum number: kLong has the number 1 but stands at
  // index 2 here.
  const auto place = [&](WakeMode mode) {
    for (int i = 0; i < 4; ++i) {
      if (round[i] == mode) {
        return i;
      }
    }
    return -1;
  };
  for (const Counters& c : EveryCounterState()) {
    for (const WakeMode from : kEveryWakeMode) {
      SCOPED_TRACE(Describe(from, c));
      const WakeMode next = NextWakeMode(from, c.uses, c.skip_used);
      // The first available mode after `from` in the round, or the locked mode.
      WakeMode expected = WakeMode::kLocked;
      // The search does not wrap round: from kLong with uses {1, 0, 3} only kSkip is tried, and
      // the result is locked although kShort is still available.
      for (int i = place(from) + 1; i < 4; ++i) {
        if (ModeAvailable(round[i], c.uses, c.skip_used)) {
          expected = round[i];
          break;
        }
      }
      EXPECT_EQ(next, expected);
    }
  }
  // A few spelled out.
  EXPECT_EQ(NextWakeMode(WakeMode::kLocked, {0, 0, 0}, false), WakeMode::kShort);
  EXPECT_EQ(NextWakeMode(WakeMode::kShort, {0, 0, 0}, false), WakeMode::kLong);
  EXPECT_EQ(NextWakeMode(WakeMode::kLong, {0, 0, 0}, false), WakeMode::kSkip);
  EXPECT_EQ(NextWakeMode(WakeMode::kSkip, {0, 0, 0}, false), WakeMode::kLocked);
  EXPECT_EQ(NextWakeMode(WakeMode::kLocked, {1, 3, 0}, false), WakeMode::kSkip);
  EXPECT_EQ(NextWakeMode(WakeMode::kLocked, {1, 3, 0}, true), WakeMode::kLocked);
  EXPECT_EQ(NextWakeMode(WakeMode::kShort, {1, 0, 3}, false), WakeMode::kLocked);
  EXPECT_EQ(NextWakeMode(WakeMode::kLocked, {0, 3, 3}, false), WakeMode::kLong);
}

TEST(WakeModeTest, AfterAModeIsUsedUpTheScreenOffersShortLongThenSkipOrLocked) {
  struct Case {
    ModeUseCounts uses;
    bool skip_used;
    WakeMode offered;
  };
  // Unlike in ModeAvailable, a skip is still offered when just one of its two limits is reached:
  // {1, 3, 1} with a skip used and {1, 3, 3} without one both give kSkip. Only both limits
  // together give kLocked.
  const Case cases[] = {
      {{0, 0, 0}, false, WakeMode::kShort}, {{1, 2, 3}, true, WakeMode::kShort},
      {{0, 3, 0}, false, WakeMode::kLong},  {{0, 3, 3}, true, WakeMode::kLong},
      {{1, 3, 0}, false, WakeMode::kSkip},  {{1, 3, 1}, true, WakeMode::kSkip},
      {{1, 3, 3}, false, WakeMode::kSkip},  {{1, 3, 3}, true, WakeMode::kLocked},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModeAfterUsedUp(c.uses, c.skip_used), c.offered)
        << Describe(c.offered, {c.uses, c.skip_used});
  }
}

TEST(WakeModeTest, AGrantedWakeIsCountedAndPostponesByItsMode) {
  constexpr std::int32_t kDelayMinutes = 4;
  struct Case {
    WakeMode mode;
    Counters before;
    Counters after;
    std::int32_t ticks_to_next_rest;
    bool used_up;
  };
  // With a delay of 4 minutes a short postponement lasts 4, a long one 3 * 4 = 12, and a skip
  // gives 0 ticks. A short one is used up only when its count goes from 2 to 3, the other two at
  // once.
  const Case cases[] = {
      {WakeMode::kShort, {{0, 0, 0}, false}, {{0, 1, 0}, false}, 4 * kTicksPerMinute, false},
      {WakeMode::kShort, {{1, 2, 1}, true}, {{1, 3, 1}, true}, 4 * kTicksPerMinute, true},
      {WakeMode::kLong, {{0, 3, 0}, false}, {{1, 3, 0}, false}, 12 * kTicksPerMinute, true},
      {WakeMode::kSkip, {{0, 0, 0}, false}, {{0, 0, 1}, true}, 0, true},
      {WakeMode::kSkip, {{1, 3, 2}, false}, {{1, 3, 3}, true}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.mode, c.before));
    // CountGrantedWake changes the counters passed to it, so it gets a copy and c.before stays as
    // the starting point.
    Counters counters = c.before;
    const GrantedWake granted =
        CountGrantedWake(c.mode, kDelayMinutes, counters.uses, counters.skip_used);
    EXPECT_EQ(counters.uses, c.after.uses);
    EXPECT_EQ(counters.skip_used, c.after.skip_used);
    EXPECT_EQ(granted.ticks_to_next_rest, c.ticks_to_next_rest);
    EXPECT_EQ(granted.used_up, c.used_up);
  }
}

}  // namespace
}  // namespace kt
