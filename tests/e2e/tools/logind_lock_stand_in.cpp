// Stands in for logind on the system bus, for a session's lock: answers GetSession with one
// session's path and, on SIGUSR1, emits that session's Lock signal with LockedHint true; on
// SIGUSR2, Unlock with LockedHint false, as logind and a locker do together.
// Usage: kt_logind_lock_stand_in READY_FILE; it writes "ready" there once it owns the name.

#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>

namespace {

// The out type "o" must match the "(o)" reply built in Answer. main registers the first interface
// by its index.
constexpr char kIntrospection[] = R"(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession">
      <arg type="s" direction="in"/><arg type="o" direction="out"/>
    </method>
  </interface>
</node>)";
// Shared by Answer and Emit, so a client that subscribes on the path it was given receives the
// signals.
constexpr char kSessionPath[] = "/org/freedesktop/login1/session/_31";

// Set by main before the signal sources are added, because Emit uses it unchecked.
GDBusConnection* g_bus = nullptr;

// The session id in the call goes unread: whichever id is asked for, the answer is the same path.
// Returning the value also gives up the invocation, so it must not be touched afterwards.
void Answer(GDBusConnection*,
            const gchar*,
            const gchar*,
            const gchar*,
            const gchar*,
            GVariant*,
            GDBusMethodInvocation* invocation,
            gpointer) {
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kSessionPath));
}

const GDBusInterfaceVTable kVTable = {Answer, nullptr, nullptr, {}};

// The user data pointer itself is the flag: non-null locks, null unlocks.
gboolean Emit(gpointer locked) {
  const bool lock = locked != nullptr;
  // A null destination broadcasts the signal to whoever has subscribed.
  g_dbus_connection_emit_signal(g_bus, nullptr, kSessionPath, "org.freedesktop.login1.Session",
                                lock ? "Lock" : "Unlock", nullptr, nullptr);
  GVariantBuilder changed;
  g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&changed, "{sv}", "LockedHint", g_variant_new_boolean(lock));
  // The "(sa{sv}as)" body holds the interface name, the changed properties and the invalidated
  // ones; the null gives an empty last list. Building it consumes the builder.
  g_dbus_connection_emit_signal(
      g_bus, nullptr, kSessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
      g_variant_new("(sa{sv}as)", "org.freedesktop.login1.Session", &changed, nullptr), nullptr);
  // Emitting only queues the messages; the flush sends both before the callback returns.
  g_dbus_connection_flush_sync(g_bus, nullptr, nullptr);
  // Keeps the source installed, so a script can lock and unlock repeatedly.
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kt_logind_lock_stand_in READY_FILE\n", stderr);
    return 2;
  }
  g_bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
  if (g_bus == nullptr) {
    std::fputs("kt_logind_lock_stand_in: no system bus\n", stderr);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  // Registered before the name is requested, so a client that sees the name appear finds the
  // object already there.
  g_dbus_connection_register_object(g_bus, "/org/freedesktop/login1", node->interfaces[0], &kVTable,
                                    nullptr, nullptr, nullptr);
  GVariant* reply = g_dbus_connection_call_sync(
      g_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.freedesktop.login1", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
      nullptr, nullptr);
  if (reply == nullptr) {
    return 1;
  }
  g_variant_unref(reply);
  // GLib runs Emit from the main loop, not inside the signal handler, so it may make D-Bus calls.
  // Both sources are added before the ready file is written: until then SIGUSR1 or SIGUSR2 would
  // end the process by default.
  g_unix_signal_add(SIGUSR1, Emit, GINT_TO_POINTER(1));
  g_unix_signal_add(SIGUSR2, Emit, nullptr);
  if (FILE* ready = std::fopen(argv[1], "w")) {
    std::fputs("ready\n", ready);
    std::fclose(ready);
  }
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}
