#include <gtest/gtest.h>

#include "fakes/fake_timer_api.h"
#include "toolkit/timer_control.h"

namespace kt::ui {
namespace {

TEST(TimerControlTest, TicksWhileEnabledAndStartsAFullIntervalWhenEnabledOrChanged) {
  fakes::FakeTimerApi timers;
  TimerControl timer(timers, 500);
  int ticks = 0;
  timer.on_tick = [&] { ++ticks; };
  timers.Advance(2000);
  EXPECT_EQ(ticks, 0) << "disabled at start";

  timer.SetEnabled(true);
  timers.Advance(1200);
  EXPECT_EQ(ticks, 2);
  timer.SetEnabled(true);  // already enabled: the running interval goes on
  timers.Advance(300);
  EXPECT_EQ(ticks, 3);
  timer.SetInterval(1000);  // a new interval starts from now
  timers.Advance(999);
  EXPECT_EQ(ticks, 3);
  timers.Advance(1);
  EXPECT_EQ(ticks, 4);
  timer.SetInterval(0);  // never fires
  timers.Advance(10000);
  EXPECT_EQ(ticks, 4);
}

TEST(TimerControlTest, AOneShotDisablesItselfInItsTick) {
  fakes::FakeTimerApi timers;
  TimerControl timer(timers, 500);
  int ticks = 0;
  timer.on_tick = [&] {
    timer.SetEnabled(false);
    ++ticks;
  };
  timer.SetEnabled(true);
  timers.Advance(5000);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timer.Enabled());
}

}  // namespace
}  // namespace kt::ui
