// Stands in for logind on the system bus and for the screen saver on the session bus, and
// writes one line per lock request to the file it is given: "LockSession" or "Lock".
// Usage: kt_lock_recorder FILE. Once both names are owned it writes "ready" to FILE.ready.

#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kIntrospection[] = R"(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="LockSession"><arg type="s" direction="in"/></method>
  </interface>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Lock"/>
  </interface>
</node>)";

const char* g_log_path = nullptr;

void Record(GDBusConnection*,
            const gchar*,
            const gchar*,
            const gchar*,
            const gchar* method,
            GVariant*,
            GDBusMethodInvocation* invocation,
            gpointer) {
  if (FILE* log = std::fopen(g_log_path, "a")) {
    std::fprintf(log, "%s\n", method);
    std::fclose(log);
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable kVTable = {Record, nullptr, nullptr, {}};

bool Serve(GBusType bus_type, const char* name, const char* path, GDBusInterfaceInfo* interface) {
  GDBusConnection* bus = g_bus_get_sync(bus_type, nullptr, nullptr);
  if (bus == nullptr) {
    return false;
  }
  g_dbus_connection_register_object(bus, path, interface, &kVTable, nullptr, nullptr, nullptr);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", name, 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply == nullptr) {
    return false;
  }
  g_variant_unref(reply);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kt_lock_recorder FILE\n", stderr);
    return 2;
  }
  g_log_path = argv[1];
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  if (!Serve(G_BUS_TYPE_SYSTEM, "org.freedesktop.login1", "/org/freedesktop/login1",
             node->interfaces[0]) ||
      !Serve(G_BUS_TYPE_SESSION, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
             node->interfaces[1])) {
    std::fputs("kt_lock_recorder: cannot serve on the buses\n", stderr);
    return 1;
  }
  if (FILE* ready = std::fopen((std::string(g_log_path) + ".ready").c_str(), "w")) {
    std::fputs("ready\n", ready);
    std::fclose(ready);
  }
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}
