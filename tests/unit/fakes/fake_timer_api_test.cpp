/*
 * Checks that the simulated clock fires due timers in time order and that a timer may end itself
 * from inside its own callback.
 */
#include <gtest/gtest.h>

#include "fakes/fake_image_api.h"
#include "fakes/fake_text_measurer.h"
#include "fakes/fake_timer_api.h"
#include "fakes/recording_painter.h"
#include "fakes/recording_session_api.h"
#include "fakes/recording_window_system.h"

namespace kt::fakes {
namespace {

TEST(FakeTimerApiTest, FiresInTimeOrderAndStopsWhenDestroyed) {
  FakeTimerApi timers;
  std::vector<std::string> fired;
  auto periodic = timers.StartPeriodic(100, [&] { fired.push_back("p"); });
  auto once = timers.StartOneShot(150, [&] { fired.push_back("o"); });
  timers.Advance(350);
  // The periodic timer falls due at 100, 200 and 300 ms after the start and the one-shot at 150,
  // which gives p, o, p, p.
  EXPECT_EQ(fired, (std::vector<std::string>{"p", "o", "p", "p"}));
  periodic.reset();
  timers.Advance(1000);
  EXPECT_EQ(fired.size(), 4u);
  EXPECT_EQ(timers.running(), 0);
}

TEST(FakeTimerApiTest, TimerMayDestroyItselfInItsCallback) {
  FakeTimerApi timers;
  int ticks = 0;
  std::unique_ptr<Timer> periodic;
  periodic = timers.StartPeriodic(100, [&] {
    if (++ticks == 2) {
      // Marks the entry dead while its callback still runs, so the other due times up to 1000 ms
      // fire nothing.
      periodic.reset();
    }
  });
  timers.Advance(1000);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace kt::fakes
