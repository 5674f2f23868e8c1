#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;

// A started program with standard lengths (45 and 3 minutes) and nothing else stored.
struct Started : AppHarness {
  Started() { StartWithLengths(2700, 180); }
};

TEST(NapTickTest, TransitionTable) {
  struct Case {
    const char* name;
    CycleState cycle;
    std::int32_t busy_ticks, rest_ticks, busy_count, rest_count;
    CycleState next_cycle;
    std::int32_t next_busy_count, next_rest_count;
    bool visible_after;
  };
  constexpr CycleState kWork = CycleState::kWork;
  constexpr CycleState kRest = CycleState::kRest;
  const Case cases[] = {
      {"work counts", kWork, 100, 50, 10, 0, kWork, 11, 0, false},
      {"work clears a stale rest count", kWork, 100, 50, 10, 7, kWork, 11, 0, false},
      {"work reaches its length and goes on", kWork, 100, 50, 99, 0, kWork, 100, 0, false},
      {"work exceeds its length: the rest begins", kWork, 100, 50, 100, 0, kRest, 101, 0, true},
      {"a shortened work length ends at the next tick", kWork, 100, 50, 500, 0, kRest, 501, 0,
       true},
      {"rest counts", kRest, 100, 50, 0, 10, kRest, 0, 11, true},
      {"rest clears a stale work count", kRest, 100, 50, 42, 10, kRest, 0, 11, true},
      {"rest exceeds its length: work begins", kRest, 100, 50, 0, 50, kWork, 0, 51, false},
  };
  for (const auto& c : cases) {
    Started h;
    mdlSovane& core = h.core();
    if (c.cycle == CycleState::kRest) {
      core.EaseShow();  // the rest screen up, as during a rest
    }
    core.CycleState = c.cycle;
    core.BusyTicks = c.busy_ticks;
    core.RestTicks = c.rest_ticks;
    core.BusyCount = c.busy_count;
    core.RestCount = c.rest_count;
    core.NapTick();
    EXPECT_EQ(core.CycleState, c.next_cycle) << c.name;
    EXPECT_EQ(core.BusyCount, c.next_busy_count) << c.name;
    EXPECT_EQ(core.RestCount, c.next_rest_count) << c.name;
    EXPECT_EQ(h.main().form().Visible(), c.visible_after) << c.name;
  }
}

TEST(NapTickTest, HoldEndRoundsHalvesToEvenNeverBelowOnePixelAndStopsAtTheTrack) {
  struct Case {
    const char* name;
    float step;
    double track;
    std::int32_t rest_count_after;  // RestCount on the tick
    double hold_end;
  };
  const Case cases[] = {
      {"0.5 rounds to 0, held at 1", 0.5f, 1024, 1, 1},
      {"1.5 rounds to 2", 0.5f, 1024, 3, 2},
      {"2.5 rounds to 2", 0.5f, 1024, 5, 2},
      {"3.5 rounds to 4", 0.5f, 1024, 7, 4},
      {"a tiny step stands at 1", 0.01f, 1024, 1, 1},
      {"a whole step", 10.24f, 1024, 50, 512},
      {"past the track stops at its end", 10.3f, 100, 10, 100},
      {"the track's end is rounded", 10.3f, 100.6, 10, 101},
  };
  for (const auto& c : cases) {
    Started h;
    mdlSovane& core = h.core();
    core.EaseShow();
    core.RestTicks = 1000;
    core.ProgressStep = c.step;
    h.main().lnBack.SetX2(c.track);
    core.RestCount = c.rest_count_after - 1;
    core.NapTick();
    EXPECT_EQ(h.main().lnHold.X2(), c.hold_end) << c.name;
  }
}

TEST(NapTickTest, RestScreenComesAfterBusyTicksPlusOneTicks) {
  Started h;
  h.RunTicks(27000);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
  EXPECT_EQ(h.core().RestCount, 0);
}

TEST(NapTickTest, RestEndsOnRestTicksPlusOneAndTheLineIsFullOneTickBefore) {
  AppHarness h;
  h.StartWithLengths(60, 10);  // 100 ticks
  h.RunTicks(601);
  ASSERT_TRUE(h.window().visible());
  h.RunTicks(99);
  EXPECT_LT(h.main().lnHold.X2(), 1024);
  h.RunTicks(1);
  EXPECT_EQ(h.main().lnHold.X2(), 1024);
  EXPECT_TRUE(h.window().visible());
  h.RunTicks(1);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  EXPECT_EQ(h.main().lnHold.X2(), 0);  // not moved on the tick that ends the rest
}

TEST(NapTickTest, ALineThatDoesNotMoveIsNotRepainted) {
  AppHarness h;
  h.StartWithLengths(1, 600);  // 6000 ticks over 1024 pixels: ~0.17 px a tick
  h.RunTicks(11);
  ASSERT_TRUE(h.window().visible());
  int repainted_ticks = 0;
  for (int tick = 1; tick <= 60; ++tick) {
    h.window().ClearRecords();
    const double before = h.main().lnHold.X2();
    h.RunTicks(1);
    const double after = h.main().lnHold.X2();
    if (after == before) {
      EXPECT_TRUE(h.window().invalidated().empty()) << "tick " << tick;
    } else {
      ++repainted_ticks;
      // Only the line's own rectangle, one pixel high on the track.
      ASSERT_EQ(h.window().invalidated().size(), 1u);
      const RectF& r = h.window().invalidated()[0];
      EXPECT_EQ(r.top, 20);
      EXPECT_EQ(r.height, 1);
      EXPECT_LE(r.width, after);
    }
  }
  EXPECT_GE(repainted_ticks, 9);
  EXPECT_LE(repainted_ticks, 11);
}

// A long rest moves its line every few ticks: the program wakes for those ticks, at least
// twice a second, and in between the line stands where a tick-by-tick count puts it; the rest
// ends on its tick, and the next work period still prepares its rest.
TEST(NapTickTest, ARestWakesForTheTicksThatMoveItsLineAndEndsOnItsTick) {
  for (const int rest_seconds : {300, 600}) {  // a move every ~3 ticks; every ~6
    SCOPED_TRACE(rest_seconds);
    AppHarness h;
    h.StartWithLengths(60, rest_seconds);
    h.RunTicks(601);
    ASSERT_TRUE(h.window().visible());
    const int rest_ticks = rest_seconds * 10;
    const double step = h.core().ProgressStep;
    const int fired_before = h.timers.fired();
    int moves = 0;
    double last = 0;
    for (int tick = 1; tick <= rest_ticks; ++tick) {
      h.RunTicks(1);
      const double expected = std::max(1.0, std::min(std::nearbyint(step * tick), 1024.0));
      ASSERT_EQ(h.main().lnHold.X2(), expected) << "tick " << tick;
      moves += expected != last ? 1 : 0;
      last = expected;
    }
    const int wakes = h.timers.fired() - fired_before;
    EXPECT_GE(wakes, moves);
    EXPECT_LE(wakes, moves + rest_ticks / mdlSovane::kRestTicksThatMayWait + 2);
    EXPECT_LT(wakes, rest_ticks / 2);
    ASSERT_TRUE(h.window().visible());
    h.RunTicks(1);
    EXPECT_FALSE(h.window().visible()) << "the rest ends on the tick after its last";
    h.RunTicks(600 - TickSource::kPrepareTicks + 1);
    EXPECT_EQ(h.windows.preparations(), 2);
    h.RunTicks(TickSource::kPrepareTicks);
    EXPECT_TRUE(h.window().visible());
  }
}

// A second before its end the work period wakes once, so that the rest screen is prepared.
TEST(NapTickTest, AWorkPeriodPaintsNothingAndWakesToPrepareTheRestAndForItsEnd) {
  // Without the notice before the rest, which wakes once a second of its own.
  AppHarness h;
  h.settings.Set(std::string(kRestNotice.name), 0);
  h.StartWithLengths(2700, 180);
  h.window().ClearRecords();
  const int fired_before = h.timers.fired();
  h.RunTicks(27000 - TickSource::kPrepareTicks);
  EXPECT_TRUE(h.window().invalidated().empty());
  EXPECT_TRUE(h.window().calls().empty());
  EXPECT_EQ(h.timers.fired(), fired_before);
  EXPECT_EQ(h.windows.preparations(), 0);
  EXPECT_EQ(h.core().BusyCount, 0);  // nobody has asked yet: the ticks are owed
  h.RunTicks(1);
  EXPECT_EQ(h.timers.fired(), fired_before + 1);
  EXPECT_EQ(h.windows.preparations(), 1);
  EXPECT_FALSE(h.window().visible());
  // The tip is laid out ahead, so that the preparation paints it.
  EXPECT_EQ(h.main().labTips.Caption(), "连续工作了45分钟，您休息一下吧～");
  h.RunTicks(TickSource::kPrepareTicks);
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.timers.fired(), fired_before + 2);
  EXPECT_EQ(h.windows.preparations(), 1);
}

}  // namespace
}  // namespace kt
