/*
 * Sends two independent lock requests over D-Bus and hands addresses to the GIO opener. A lock
 * request runs as a chain of callbacks: get the bus, make the call that a constant describes,
 * discard the reply. Nothing in the chain refers to the DbusSessionApi object, so it may be gone
 * before the answers arrive, but a GLib main loop must run for them to arrive.
 */
#include "platform/linux/dbus/dbus_session_api.h"

#include <gio/gio.h>

#include "platform/linux/dbus/gio_address_opener.h"

namespace kt::gtk {

namespace {

// Travels through the callbacks as a bare pointer, so an instance must live until the bus is
// there; the constants below do.
struct LockCall {
  const char* service;
  const char* path;
  const char* interface;
  const char* method;
  bool with_session_id;
};

// An empty session id names the caller's own session.
constexpr LockCall kLogindLock = {"org.freedesktop.login1", "/org/freedesktop/login1",
                                  "org.freedesktop.login1.Manager", "LockSession", true};
constexpr LockCall kScreenSaverLock = {"org.freedesktop.ScreenSaver",
                                       "/org/freedesktop/ScreenSaver",
                                       "org.freedesktop.ScreenSaver", "Lock", false};

void IgnoreReply(GObject* source, GAsyncResult* result, gpointer) {
  // The call must be finished to get hold of the reply, which is then owned here and has to be
  // released.
  if (GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr)) {
    g_variant_unref(reply);
  }
}

void CallOnBus(GObject*, GAsyncResult* result, gpointer data) {
  const auto* call = static_cast<const LockCall*>(data);
  GDBusConnection* bus = g_bus_get_finish(result, nullptr);
  if (bus == nullptr) {
    return;
  }
  // A bus that goes away must not end the program, which is what GIO does by default.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  g_dbus_connection_call(bus, call->service, call->path, call->interface, call->method,
                         call->with_session_id ? g_variant_new("(s)", "") : nullptr, nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, IgnoreReply, nullptr);
  // GIO holds its own reference for the call under way, so this one can go at once.
  g_object_unref(bus);
}

}  // namespace

void DbusSessionApi::LockWorkstation() {
  g_bus_get(G_BUS_TYPE_SYSTEM, nullptr, CallOnBus, const_cast<LockCall*>(&kLogindLock));
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, CallOnBus, const_cast<LockCall*>(&kScreenSaverLock));
}

void DbusSessionApi::OpenAddress(std::string_view address) {
  OpenAddressWithDefaultHandler(address);
}

}  // namespace kt::gtk
