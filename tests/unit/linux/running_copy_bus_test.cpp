// The second start's way to the running copy, on a private session bus: the copy owns the
// application id, a call of OpenPanel reaches its callback once per call, and with no bus in
// the session neither side does anything.

#include "platform/linux/dbus/running_copy_bus.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace kt::gtk {
namespace {

// Iterates the main context, where the service answers, until `done` or the time is up.
template <typename Done>
bool IterateUntil(Done done, gint64 seconds = 10) {
  const gint64 limit = g_get_monotonic_time() + seconds * G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < limit) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  return done();
}

// The call waits for its answer, which the service gives from this thread's main context.
bool AskFromAnotherThread() {
  std::atomic<bool> finished = false;
  bool answered = false;
  std::thread caller([&] {
    answered = AskRunningCopyToOpenPanel();
    finished = true;
  });
  IterateUntil([&] { return finished.load(); });
  caller.join();
  return answered;
}

TEST(RunningCopyBus, ASecondStartReachesTheRunningCopyOncePerCall) {
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);  // sets DBUS_SESSION_BUS_ADDRESS
  {
    EXPECT_FALSE(AskFromAnotherThread()) << "answered before any copy ran";
    int opened = 0;
    PanelRequestService service([&opened] { ++opened; });
    ASSERT_TRUE(IterateUntil([&] { return service.OwnsName(); }));
    EXPECT_TRUE(AskFromAnotherThread());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(AskFromAnotherThread());
    EXPECT_EQ(opened, 2);
  }
  // The name goes with the service.
  EXPECT_FALSE(AskFromAnotherThread());
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

TEST(RunningCopyBus, WithoutASessionBusNothingIsStartedOrCalled) {
  g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
  char folder[] = "/tmp/kt-no-bus.XXXXXX";
  ASSERT_NE(g_mkdtemp(folder), nullptr);
  g_setenv("XDG_RUNTIME_DIR", folder, TRUE);
  int opened = 0;
  PanelRequestService service([&opened] { ++opened; });
  EXPECT_FALSE(AskRunningCopyToOpenPanel());
  // Long enough for an asynchronous bus connection to have come and taken the name.
  IterateUntil([] { return false; }, 1);
  EXPECT_FALSE(service.OwnsName());
  EXPECT_EQ(opened, 0);
  g_rmdir(folder);
}

}  // namespace
}  // namespace kt::gtk
