#include "platform/win32/win32_timer_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt::win32 {
namespace {

// Runs the thread's message loop until `done` holds; the loop blocks in GetMessage, it does
// not poll.
template <typename Done>
void PumpUntil(Done done) {
  MSG message;
  while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
}

class Win32TimerApiTest : public ::testing::Test {
 protected:
  DispatchGate gate_;
  Win32TimerApi timers_{GetModuleHandleW(nullptr), gate_};
  std::vector<std::string> log_;
};

TEST_F(Win32TimerApiTest, OneShotsFireOnceInTheOrderTheyComeDueAndNeverEarly) {
  const std::int64_t start = timers_.NowMilliseconds();
  std::int64_t fired_at = 0;
  auto late = timers_.StartOneShot(120, [&] {
    log_.push_back("late");
    fired_at = timers_.NowMilliseconds();
  });
  auto soon = timers_.StartOneShot(0, [&] { log_.push_back("soon"); });
  auto cancelled = timers_.StartOneShot(30, [&] { log_.push_back("cancelled"); });
  cancelled.reset();
  PumpUntil([&] { return log_.size() >= 2; });
  // One more round of the loop gives a second firing the chance to show.
  auto marker = timers_.StartOneShot(150, [&] { log_.push_back("marker"); });
  PumpUntil([&] { return log_.size() >= 3; });
  EXPECT_EQ(log_, (std::vector<std::string>{"soon", "late", "marker"}));
  EXPECT_GE(fired_at - start, 120);
}

TEST_F(Win32TimerApiTest, PeriodicTimerKeepsFiringUntilDestroyedFromItsOwnCallback) {
  int ticks = 0;
  std::unique_ptr<Timer> periodic;
  periodic = timers_.StartPeriodic(20, [&] {
    if (++ticks == 3) {
      periodic.reset();
    }
  });
  bool later = false;
  PumpUntil([&] { return ticks == 3; });
  auto after = timers_.StartOneShot(100, [&] { later = true; });
  PumpUntil([&] { return later; });
  EXPECT_EQ(ticks, 3);
}

TEST_F(Win32TimerApiTest, TimersWaitWhileAHandlerRunsItsOwnLoop) {
  bool fired = false;
  bool inside = false;
  auto timer = timers_.StartOneShot(10, [&] {
    EXPECT_FALSE(inside);
    fired = true;
  });
  // A handler that runs a modal loop (as a message box does) long enough for the timer.
  gate_.Run([&] {
    inside = true;
    bool waited = false;
    auto wait = timers_.StartOneShot(0, [&] { waited = true; });
    MSG message;
    const std::int64_t until = timers_.NowMilliseconds() + 60;
    while (timers_.NowMilliseconds() < until) {
      if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT) == WAIT_OBJECT_0) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
          DispatchMessageW(&message);
        }
      }
    }
    EXPECT_FALSE(fired);
    EXPECT_FALSE(waited);
    inside = false;
  });
  EXPECT_TRUE(fired);
}

TEST_F(Win32TimerApiTest, TimersRunInsideACommonDialogsModalLoopAndWaitAgainAfterIt) {
  std::vector<std::string> order;
  bool fired = false;
  auto timer = timers_.StartOneShot(10, [&] {
    order.push_back("timer");
    fired = true;
  });
  gate_.Run([&] {
    {
      // The dialog's loop, as GetOpenFileNameW runs it, until the timer has fired in it.
      const DispatchGate::ModalLoop modal(gate_);
      PumpUntil([&] { return fired; });
      order.push_back("dialog closed");
    }
    // Back in the handler that opened the dialog: what comes now waits for it.
    gate_.RunWhenIdle([&] { order.push_back("after the handler"); });
    order.push_back("handler ends");
  });
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "dialog closed", "handler ends",
                                             "after the handler"}));
}

TEST_F(Win32TimerApiTest, ClockIsMonotonicInMilliseconds) {
  const std::int64_t first = timers_.NowMilliseconds();
  bool done = false;
  auto timer = timers_.StartOneShot(50, [&] { done = true; });
  PumpUntil([&] { return done; });
  const std::int64_t second = timers_.NowMilliseconds();
  EXPECT_GE(second - first, 50);
  // Milliseconds, not ticks of another unit: a generous bound for a loaded machine.
  EXPECT_LT(second - first, 60000);
}

TEST(DispatchGate, FailureThatEscapesAHandlerIsKeptAndEndsTheLoop) {
  DispatchGate gate;
  std::vector<int> order;
  gate.Run([&] {
    gate.RunWhenIdle([&] { order.push_back(2); });
    order.push_back(1);
    throw std::runtime_error("broken");
  });
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  const std::exception_ptr failure = gate.TakeEscapedFailure();
  ASSERT_TRUE(failure);
  EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
  EXPECT_FALSE(gate.TakeEscapedFailure());
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 1u);
}

}  // namespace
}  // namespace kt::win32
