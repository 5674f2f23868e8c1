// The second start's way to the running copy, on a private session bus: the copy owns the
// application id, a call of OpenPanel reaches its callback once per call, and with no bus in
// the session neither side does anything; GetStatus answers the status the copy reads, and the
// Status property changes with a signal when the copy says so.

#include "platform/linux/dbus/running_copy_bus.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/product_version.h"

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
    PanelRequestService service([&opened] { ++opened; }, nullptr);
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

std::optional<CycleStatus> AskStatusFromAnotherThread() {
  std::atomic<bool> finished = false;
  std::optional<CycleStatus> status;
  std::thread caller([&] {
    status = AskRunningCopyForStatus();
    finished = true;
  });
  IterateUntil([&] { return finished.load(); });
  caller.join();
  return status;
}

void CountChange(GDBusConnection*,
                 const gchar*,
                 const gchar*,
                 const gchar*,
                 const gchar*,
                 GVariant* parameters,
                 gpointer count) {
  GVariant* changed = g_variant_get_child_value(parameters, 1);
  if (g_variant_lookup_value(changed, "Status", G_VARIANT_TYPE("(sx)")) != nullptr) {
    ++*static_cast<int*>(count);
  }
  g_variant_unref(changed);
}

TEST(RunningCopyBus, TheStatusIsAnsweredAndItsChangesSignalled) {
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  {
    EXPECT_FALSE(AskStatusFromAnotherThread()) << "answered before any copy ran";
    CycleStatus status{StatusKind::kWork, 754};
    int opened = 0;
    PanelRequestService service([&opened] { ++opened; }, [&status] { return status; });
    service.StatusChanged();
    ASSERT_TRUE(IterateUntil([&] { return service.OwnsName(); }));
    EXPECT_EQ(AskStatusFromAnotherThread(), status);
    status = {StatusKind::kRest, 80};
    EXPECT_EQ(AskStatusFromAnotherThread(), status) << "read anew on each call";
    status = {StatusKind::kAway, 0};
    EXPECT_EQ(AskStatusFromAnotherThread(), status);
    EXPECT_EQ(opened, 0) << "asking for the status opens nothing";

    // A panel applet's view: the property, and the signal at a change.
    GDBusConnection* watcher = g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(bus),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    ASSERT_NE(watcher, nullptr);
    int changes = 0;
    const guint subscription = g_dbus_connection_signal_subscribe(
        watcher, nullptr, "org.freedesktop.DBus.Properties", "PropertiesChanged", nullptr, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, CountChange, &changes, nullptr);
    status = {StatusKind::kRest, 80};
    const gint64 before = g_get_real_time();
    service.StatusChanged();
    EXPECT_TRUE(IterateUntil([&] { return changes == 1; }));
    std::atomic<bool> finished = false;
    GVariant* reply = nullptr;
    const std::string name(kApplicationId);
    std::string path = "/" + name;
    std::replace(path.begin(), path.end(), '.', '/');
    std::thread reader([&] {
      reply = g_dbus_connection_call_sync(
          watcher, name.c_str(), path.c_str(), "org.freedesktop.DBus.Properties", "Get",
          g_variant_new("(ss)", name.c_str(), "Status"), G_VARIANT_TYPE("(v)"),
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      finished = true;
    });
    IterateUntil([&] { return finished.load(); });
    reader.join();
    ASSERT_NE(reply, nullptr);
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    const gchar* state = nullptr;
    gint64 ends = 0;
    g_variant_get(value, "(&sx)", &state, &ends);
    EXPECT_STREQ(state, "rest");
    EXPECT_GE(ends, before + 80 * G_USEC_PER_SEC);
    EXPECT_LE(ends, g_get_real_time() + 80 * G_USEC_PER_SEC);
    g_variant_unref(value);
    g_variant_unref(reply);
    g_dbus_connection_signal_unsubscribe(watcher, subscription);
    g_object_unref(watcher);
  }
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

TEST(RunningCopyBus, WithoutASessionBusNothingIsStartedOrCalled) {
  g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
  char folder[] = "/tmp/kt-no-bus.XXXXXX";
  ASSERT_NE(g_mkdtemp(folder), nullptr);
  g_setenv("XDG_RUNTIME_DIR", folder, TRUE);
  int opened = 0;
  PanelRequestService service([&opened] { ++opened; }, nullptr);
  EXPECT_FALSE(AskRunningCopyToOpenPanel());
  EXPECT_FALSE(AskRunningCopyForStatus());
  // Long enough for an asynchronous bus connection to have come and taken the name.
  IterateUntil([] { return false; }, 1);
  EXPECT_FALSE(service.OwnsName());
  EXPECT_EQ(opened, 0);
  g_rmdir(folder);
}

}  // namespace
}  // namespace kt::gtk
