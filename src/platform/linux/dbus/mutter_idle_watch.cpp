/*
 * Talks to mutter's idle monitor on the session bus and feeds its answers to IdleMonitorWatches,
 * which decides what the listener hears. Watch starts a chain of asynchronous steps: get the bus,
 * subscribe to firings, add the idle watch. When that watch fires, a user-active watch may be
 * added, followed by a read of the idle time. The steps share one cancellable, so that after Stop
 * their callbacks return without touching the object.
 */
#include "platform/linux/dbus/mutter_idle_watch.h"

#include <cstdio>

namespace kt::gtk {

namespace {

constexpr char kService[] = "org.gnome.Mutter.IdleMonitor";
constexpr char kInterface[] = "org.gnome.Mutter.IdleMonitor";
constexpr char kCorePath[] = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr int kStartUpCallTimeoutMs = 5000;

// The reply, or null after printing why; null and silent when the watch was stopped.
GVariant* Reply(GObject* source, GAsyncResult* result, const char* method) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply == nullptr) {
    // A cancelled call still runs its callback, perhaps after the object is destroyed. Callers
    // must therefore return on null before they use their data pointer.
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      std::fprintf(stderr, "korvel-tavio: mutter's idle monitor refused %s: %s\n", method,
                   error->message);
    }
    g_error_free(error);
  }
  return reply;
}

}  // namespace

// Blocks the caller, with a limit of five seconds on the name query. It asks the bus itself who
// owns the name, which does not start the service, and any failure counts as not offered.
bool MutterIdleWatch::Offered() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) {
    return false;
  }
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", kService), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
      kStartUpCallTimeoutMs, nullptr, nullptr);
  // The "(b)" format writes a gboolean, which is as large as an int, so a C++ bool would be too
  // small here.
  gboolean owned = FALSE;
  if (reply != nullptr) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return owned != FALSE;
}

MutterIdleWatch::MutterIdleWatch(std::int64_t threshold_ms)
    : threshold_ms_(threshold_ms), watches_(threshold_ms) {}

MutterIdleWatch::~MutterIdleWatch() {
  Stop();
}

void MutterIdleWatch::Watch(PresenceListener* listener) {
  // Ends the earlier watching first, so no old firing reaches the new listener. A listener that
  // was told of an absence gets no OnBack from this, because Forget resets the state silently.
  Stop();
  watches_.set_listener(listener);
  if (listener == nullptr) {
    return;
  }
  cancellable_ = g_cancellable_new();
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_, OnBus, this);
}

void MutterIdleWatch::Stop() {
  // Cancelled before the ids are taken, so that a late answer cannot store a new id after Forget.
  if (cancellable_ != nullptr) {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    cancellable_ = nullptr;
  }
  for (const std::uint32_t id : watches_.Forget()) {
    if (bus_ != nullptr) {
      // Passes no cancellable, callback or object, so the removal can still go out while the
      // object is being destroyed.
      g_dbus_connection_call(bus_, kService, kCorePath, kInterface, "RemoveWatch",
                             g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                             nullptr, nullptr, nullptr);
    }
  }
  // Unsubscribing needs the connection, so it comes before the reference is dropped.
  if (subscription_ != 0) {
    g_dbus_connection_signal_unsubscribe(bus_, subscription_);
    subscription_ = 0;
  }
  g_clear_object(&bus_);
}

void MutterIdleWatch::Call(const char* method, GVariant* parameters, GAsyncReadyCallback done) {
  // The call takes over a floating `parameters`, so callers do not free what they build. The flag
  // keeps the call from starting the service when it is not running.
  g_dbus_connection_call(bus_, kService, kCorePath, kInterface, method, parameters, nullptr,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, cancellable_, done, this);
}

void MutterIdleWatch::OnBus(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  if (bus == nullptr) {
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      std::fprintf(stderr, "korvel-tavio: no session bus for mutter's idle monitor: %s\n",
                   error->message);
    }
    g_error_free(error);
    return;
  }
  // Read only after the bus has been obtained, since on cancellation the pointer may no longer be
  // valid.
  auto* self = static_cast<MutterIdleWatch*>(data);
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  // Keeps the reference that g_bus_get_finish returned; Stop releases it.
  self->bus_ = bus;
  // Subscribed before the watch is added, so that no firing can come first.
  self->subscription_ = g_dbus_connection_signal_subscribe(
      bus, kService, kInterface, "WatchFired", kCorePath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      OnWatchFired, self, nullptr);
  // The "t" format reads exactly 64 unsigned bits from the argument list, hence the cast.
  self->Call("AddIdleWatch", g_variant_new("(t)", static_cast<guint64>(self->threshold_ms_)),
             OnIdleWatchAdded);
}

void MutterIdleWatch::OnIdleWatchAdded(GObject* source, GAsyncResult* result, gpointer data) {
  GVariant* reply = Reply(source, result, "AddIdleWatch");
  if (reply == nullptr) {
    return;
  }
  guint32 id = 0;
  g_variant_get(reply, "(u)", &id);
  g_variant_unref(reply);
  static_cast<MutterIdleWatch*>(data)->watches_.IdleWatchAdded(id);
}

void MutterIdleWatch::OnUserActiveWatchAdded(GObject* source, GAsyncResult* result, gpointer data) {
  GVariant* reply = Reply(source, result, "AddUserActiveWatch");
  if (reply == nullptr) {
    return;
  }
  guint32 id = 0;
  g_variant_get(reply, "(u)", &id);
  g_variant_unref(reply);
  auto* self = static_cast<MutterIdleWatch*>(data);
  self->watches_.UserActiveWatchAdded(id);
  // Asked once the watch exists, so input is noticed on either side of that moment. With a
  // threshold of 60000, a reading of 400 means the person is already back. If the watch fires too,
  // the second report is dropped because the away state has been cleared.
  self->Call("GetIdletime", nullptr, OnIdleTime);
}

void MutterIdleWatch::OnIdleTime(GObject* source, GAsyncResult* result, gpointer data) {
  GVariant* reply = Reply(source, result, "GetIdletime");
  if (reply == nullptr) {
    return;
  }
  guint64 idle_ms = 0;
  g_variant_get(reply, "(t)", &idle_ms);
  g_variant_unref(reply);
  static_cast<MutterIdleWatch*>(data)->watches_.IdleTimeRead(static_cast<std::int64_t>(idle_ms));
}

void MutterIdleWatch::OnWatchFired(GDBusConnection*,
                                   const gchar*,
                                   const gchar*,
                                   const gchar*,
                                   const gchar*,
                                   GVariant* parameters,
                                   gpointer data) {
  // The format below must match the value's type, so a signal with other contents is ignored.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(u)"))) {
    return;
  }
  guint32 id = 0;
  g_variant_get(parameters, "(u)", &id);
  auto* self = static_cast<MutterIdleWatch*>(data);
  // Ids of other programs pass through here too and lead to nothing. A new watch is requested when
  // the program's own idle watch fires and no user-active watch is held or on its way.
  if (self->watches_.Fired(id) == IdleMonitorWatches::Next::kAddUserActiveWatch) {
    self->Call("AddUserActiveWatch", nullptr, OnUserActiveWatchAdded);
  }
}

}  // namespace kt::gtk
