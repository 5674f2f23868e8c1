#include "platform/win32/win32_presence_watch.h"

#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32_timer_api.h"

namespace kt::win32 {
namespace {

struct SleepCase {
  const char* name;
  std::int64_t with_sleep_ms;     // GetTickCount64 at the reading, from a start at 0
  std::int64_t without_sleep_ms;  // the unbiased interrupt time, from a start at 0
  std::int64_t slept_ms;
};

TEST(SleepMeterTest, TheClocksGapGrowsByTheTimeAsleep) {
  const SleepCase cases[] = {
      {"awake all along", 90000, 90000, 0},
      {"an hour asleep", 3600000 + 5000, 5000, 3600000},
      {"the coarse clock's step", 5016, 5000, 0},
      {"the coarse clock behind by a step", 4984, 5000, 0},
      {"a second asleep", 6000, 5000, 1000},
  };
  for (const SleepCase& c : cases) {
    SleepMeter meter;
    meter.Start(123456, 100000);
    EXPECT_EQ(meter.SleptSinceLast(123456 + c.with_sleep_ms, 100000 + c.without_sleep_ms),
              c.slept_ms)
        << c.name;
    // A second wake message for the same sleep measures nothing more.
    EXPECT_EQ(meter.SleptSinceLast(123456 + c.with_sleep_ms + 10, 100000 + c.without_sleep_ms + 10),
              0)
        << c.name;
  }
}

TEST(SleepMeterTest, TheLastInputClockWraps) {
  EXPECT_EQ(MillisecondsSince(1000, 61000), 60000);
  EXPECT_EQ(MillisecondsSince(5000, 5000), 0);
  EXPECT_EQ(MillisecondsSince(0xFFFFFF00U, 0x100U), 0x200);
}

class RecordingListener : public PresenceListener {
 public:
  void OnAway(AwayReason reason, std::int64_t away_for_ms) override {
    log.push_back("away " + std::to_string(static_cast<unsigned>(reason)) + " " +
                  std::to_string(away_for_ms));
  }
  void OnBack(AwayReason reason) override {
    log.push_back("back " + std::to_string(static_cast<unsigned>(reason)));
  }
  void OnSlept(std::int64_t slept_ms) override {
    log.push_back("slept " + std::to_string(slept_ms));
  }
  std::vector<std::string> log;
};

// Delivers what was posted to the thread's windows.
void DeliverPosted() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

class Win32PresenceWatchTest : public ::testing::Test {
 protected:
  DispatchGate gate_;
  Win32TimerApi timers_{GetModuleHandleW(nullptr), gate_};
  std::vector<std::string> said_;
  Win32PresenceWatch watch_{GetModuleHandleW(nullptr), gate_, timers_,
                            [this](std::string_view line) { said_.emplace_back(line); }};
  RecordingListener listener_;
};

TEST_F(Win32PresenceWatchTest, TheSessionsLockAndUnlockAreReported) {
  watch_.Watch(&listener_);
  ASSERT_NE(watch_.window(), nullptr);
  // The window is top-level (broadcasts reach it) and found by its class.
  EXPECT_EQ(FindWindowW(Win32PresenceWatch::kWindowClass, nullptr), watch_.window());
  PostMessageW(watch_.window(), WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1);
  PostMessageW(watch_.window(), WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1);
  PostMessageW(watch_.window(), WM_WTSSESSION_CHANGE, WTS_SESSION_LOGON, 1);
  DeliverPosted();
  PostMessageW(watch_.window(), WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 1);
  DeliverPosted();
  EXPECT_EQ(listener_.log, (std::vector<std::string>{"away 2 0", "back 2"}));
  EXPECT_TRUE(said_.empty());
}

TEST_F(Win32PresenceWatchTest, AResumeWithoutSleepAndReportsAfterTheEndSayNothing) {
  watch_.Watch(&listener_);
  EXPECT_EQ(SendMessageW(watch_.window(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0), TRUE);
  SendMessageW(watch_.window(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  SendMessageW(watch_.window(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  DeliverPosted();
  PostMessageW(watch_.window(), WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1);
  watch_.Watch(nullptr);
  DeliverPosted();
  EXPECT_TRUE(listener_.log.empty());
}

}  // namespace
}  // namespace kt::win32
