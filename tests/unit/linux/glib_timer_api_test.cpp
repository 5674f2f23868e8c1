#include "platform/linux/glib_timer_api.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kt::gtk {
namespace {

// Runs the default main context until `done` or a generous limit; returns whether done.
template <typename Done>
bool RunUntil(Done done) {
  const gint64 limit = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < limit) {
    g_main_context_iteration(nullptr, TRUE);
  }
  return done();
}

TEST(GlibTimerApi, PeriodicTimerFiresUntilDestroyedInsideItsCallback) {
  GlibTimerApi timers;
  int ticks = 0;
  std::unique_ptr<Timer> timer;
  timer = timers.StartPeriodic(5, [&] {
    ++ticks;
    if (ticks == 3) {
      timer.reset();  // the callback runs to its end and is not called again
      ++ticks;
    }
  });
  ASSERT_TRUE(RunUntil([&] { return timer == nullptr; }));
  // Another timer's firing shows that the loop went on without the destroyed one.
  bool later = false;
  auto probe = timers.StartOneShot(30, [&] { later = true; });
  ASSERT_TRUE(RunUntil([&] { return later; }));
  EXPECT_EQ(ticks, 4);
}

TEST(GlibTimerApi, OneShotTimersFireOnceInTheirOrderAndNotAfterDestruction) {
  GlibTimerApi timers;
  std::vector<int> fired;
  auto late = timers.StartOneShot(40, [&] { fired.push_back(40); });
  auto cancelled = timers.StartOneShot(10, [&] { fired.push_back(-1); });
  auto soon = timers.StartOneShot(0, [&] { fired.push_back(0); });
  auto negative = timers.StartOneShot(-5, [&] { fired.push_back(-5); });
  cancelled.reset();
  ASSERT_TRUE(RunUntil([&] { return fired.size() >= 3; }));
  bool after = false;
  auto probe = timers.StartOneShot(60, [&] { after = true; });
  ASSERT_TRUE(RunUntil([&] { return after; }));
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired.back(), 40);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), -1), 0);
}

TEST(GlibTimerApi, ClockIsMonotonicMilliseconds) {
  GlibTimerApi timers;
  const std::int64_t first = timers.NowMilliseconds();
  bool fired = false;
  auto timer = timers.StartOneShot(20, [&] { fired = true; });
  ASSERT_TRUE(RunUntil([&] { return fired; }));
  const std::int64_t second = timers.NowMilliseconds();
  EXPECT_GE(second - first, 20);
  EXPECT_LT(second - first, 5000);
}

}  // namespace
}  // namespace kt::gtk
