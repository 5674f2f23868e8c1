// Mutter's idle monitor as the program reads it: only its own watch ids count (every client
// hears every firing), the idle watch reports idleness that began a threshold ago, one
// user-active watch at a time reports the return, and the idle time read after adding it
// catches input that came while it was being added.

#include "platform/linux/dbus/idle_monitor_watches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt::gtk {
namespace {

using Next = IdleMonitorWatches::Next;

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

constexpr std::uint32_t kIdleId = 7;
constexpr std::uint32_t kActiveId = 9;
constexpr std::uint32_t kOtherClientsId = 8;

class IdleMonitorWatchesTest : public testing::Test {
 protected:
  IdleMonitorWatchesTest() {
    watches.set_listener(&listener);
    watches.IdleWatchAdded(kIdleId);
  }

  // The idle watch fires, the user-active watch it asks for is added, the idle time is read.
  void GoIdle(std::int64_t idle_ms_when_read = 61000) {
    ASSERT_EQ(watches.Fired(kIdleId), Next::kAddUserActiveWatch);
    watches.UserActiveWatchAdded(kActiveId);
    watches.IdleTimeRead(idle_ms_when_read);
  }

  RecordingListener listener;
  IdleMonitorWatches watches{60000};
};

TEST_F(IdleMonitorWatchesTest, IdleThenInputIsAwayThenBack) {
  GoIdle();
  EXPECT_EQ(listener.log, (std::vector<std::string>{"away 1 60000"}));
  EXPECT_EQ(watches.Fired(kActiveId), Next::kNothing);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"away 1 60000", "back 1"}));
  // The idle watch stays: the next stretch is noticed the same way.
  GoIdle();
  watches.Fired(kActiveId);
  EXPECT_EQ(listener.log,
            (std::vector<std::string>{"away 1 60000", "back 1", "away 1 60000", "back 1"}));
}

TEST_F(IdleMonitorWatchesTest, OtherClientsWatchesAndUnknownIdsChangeNothing) {
  for (const std::uint32_t id : {kOtherClientsId, 0U, kActiveId}) {
    EXPECT_EQ(watches.Fired(id), Next::kNothing) << id;
  }
  EXPECT_TRUE(listener.log.empty());
  GoIdle();
  EXPECT_EQ(watches.Fired(kOtherClientsId), Next::kNothing);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"away 1 60000"}));
}

TEST_F(IdleMonitorWatchesTest, InputWhileTheUserActiveWatchWasAddedIsTheReturn) {
  GoIdle(/*idle_ms_when_read=*/120);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"away 1 60000", "back 1"}));
  // Idle again before that watch fired: it still waits, so no second one is asked for, and
  // it tells this return.
  EXPECT_EQ(watches.Fired(kIdleId), Next::kNothing);
  EXPECT_EQ(watches.Fired(kActiveId), Next::kNothing);
  EXPECT_EQ(listener.log,
            (std::vector<std::string>{"away 1 60000", "back 1", "away 1 60000", "back 1"}));
  // Once it has fired, the next stretch asks for a new one.
  GoIdle();
  EXPECT_EQ(listener.log.size(), 5U);
}

TEST_F(IdleMonitorWatchesTest, TheUserActiveWatchFiringWhileHereChangesNothing) {
  GoIdle(/*idle_ms_when_read=*/120);
  EXPECT_EQ(watches.Fired(kActiveId), Next::kNothing);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"away 1 60000", "back 1"}));
}

TEST_F(IdleMonitorWatchesTest, OneUserActiveWatchAtATime) {
  EXPECT_EQ(watches.Fired(kIdleId), Next::kAddUserActiveWatch);
  // Its id is not known yet when the idle watch fires again (after input that it missed).
  EXPECT_EQ(watches.Fired(kIdleId), Next::kNothing);
  watches.UserActiveWatchAdded(kActiveId);
  EXPECT_EQ(watches.Fired(kIdleId), Next::kNothing);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"away 1 60000"}));
}

TEST_F(IdleMonitorWatchesTest, ForgetHandsBackTheHeldIdsAndEndsTheReports) {
  EXPECT_EQ(watches.Forget(), (std::vector<std::uint32_t>{kIdleId}));
  watches.IdleWatchAdded(kIdleId);
  GoIdle();
  EXPECT_EQ(watches.Forget(), (std::vector<std::uint32_t>{kIdleId, kActiveId}));
  EXPECT_TRUE(watches.Forget().empty());
  watches.set_listener(nullptr);
  EXPECT_EQ(watches.Fired(kIdleId), Next::kNothing);
  EXPECT_EQ(watches.Fired(kActiveId), Next::kNothing);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"away 1 60000"}));
}

}  // namespace
}  // namespace kt::gtk
