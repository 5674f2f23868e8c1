// The session lock against a private D-Bus daemon that stands in for both buses, with
// stand-ins for logind and the screen saver that record what they were asked.

#include "platform/linux/dbus/dbus_session_api.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kt::gtk {
namespace {

// The order of the interfaces matters: the test registers them by index, the login manager as 0
// and the screen saver as 1.
constexpr char kIntrospection[] = R"(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="LockSession"><arg type="s" direction="in"/></method>
  </interface>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Lock"/>
  </interface>
</node>)";

void RecordCall(GDBusConnection*,
                const gchar*,
                const gchar* path,
                const gchar*,
                const gchar* method,
                GVariant* parameters,
                GDBusMethodInvocation* invocation,
                gpointer calls) {
  gchar* arguments = g_variant_print(parameters, FALSE);
  static_cast<std::vector<std::string>*>(calls)->push_back(std::string(path) + " " + method +
                                                           arguments);
  g_free(arguments);
  // Both methods return nothing, so the reply is empty. This also takes over the invocation, which
  // must not be used afterwards.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable kVTable = {RecordCall, nullptr, nullptr, {}};

void Own(GDBusConnection* connection, const char* name) {
  GVariant* reply = g_dbus_connection_call_sync(
      connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "RequestName", g_variant_new("(su)", name, 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      nullptr);
  // An ASSERT leaves only this function, so the test itself goes on after a name could not be
  // requested, with the failure recorded.
  ASSERT_NE(reply, nullptr);
  g_variant_unref(reply);
}

TEST(DbusSessionApi, AsksLogindForTheOwnSessionAndTheScreenSaverToLock) {
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  const char* address = g_test_dbus_get_bus_address(bus);
  // g_test_dbus_up has already pointed the session bus at the daemon; this does the same for the
  // system bus. It must happen before anything connects to that bus, as GLib reads the address
  // when it connects.
  g_setenv("DBUS_SYSTEM_BUS_ADDRESS", address, TRUE);

  GDBusConnection* services = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  ASSERT_NE(services, nullptr);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  ASSERT_NE(node, nullptr);
  std::vector<std::string> calls;
  // The objects are registered before their names are requested, so a call sent to a name finds
  // its object in place.
  const guint logind = g_dbus_connection_register_object(
      services, "/org/freedesktop/login1", node->interfaces[0], &kVTable, &calls, nullptr, nullptr);
  const guint screen_saver =
      g_dbus_connection_register_object(services, "/org/freedesktop/ScreenSaver",
                                        node->interfaces[1], &kVTable, &calls, nullptr, nullptr);
  Own(services, "org.freedesktop.login1");
  Own(services, "org.freedesktop.ScreenSaver");

  DbusSessionApi session;
  session.LockWorkstation();  // returns at once; the calls go out from the main loop
  const gint64 limit = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (calls.size() < 2 && g_get_monotonic_time() < limit) {
    // Also delivers the incoming calls to RecordCall, since the objects were registered from this
    // thread's default context. It blocks until something happens, and the limit is checked only
    // between rounds.
    g_main_context_iteration(nullptr, TRUE);
  }
  // The two calls may arrive in either order. Sorted by bytes, the capital S of ScreenSaver comes
  // before the small l of login1.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"/org/freedesktop/ScreenSaver Lock()",
                                             "/org/freedesktop/login1 LockSession('',)"}));

  // Unregistered while `calls` still exists, because both objects hold a pointer to it.
  g_dbus_connection_unregister_object(services, logind);
  g_dbus_connection_unregister_object(services, screen_saver);
  g_dbus_node_info_unref(node);
  g_dbus_connection_close_sync(services, nullptr, nullptr);
  g_object_unref(services);
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace kt::gtk
