#pragma once

#include <gio/gio.h>

#include <cstdint>

#include "platform/linux/dbus/idle_monitor_watches.h"
#include "platform/presence_api.h"

namespace kt::gtk {

// Idleness from GNOME's compositor, through its idle monitor on the session bus
// (org.gnome.Mutter.IdleMonitor, the Core object, which counts every input device): an idle
// watch at the threshold and, once it has fired, a user-active watch for the return. Mutter
// tells either with a signal, so watching costs no wake-up while nothing happens, except when
// another program's watch fires (the signal goes to every client).
// Implements: the idle reason of the presence port on GNOME, in Wayland and X11 sessions; an
// idle inhibitor (a video player) counts as presence as far as mutter resets its idle time for
// it. Cannot: notice idleness once mutter has left the bus (its watches go with it; a restarted
// mutter is not watched again).
class MutterIdleWatch : public PresenceApi {
 public:
  // Whether the session bus has mutter's idle monitor: one round trip, for the choice at
  // start-up.
  static bool Offered();

  explicit MutterIdleWatch(std::int64_t threshold_ms = PresenceApi::kIdleThresholdMs);
  MutterIdleWatch(const MutterIdleWatch&) = delete;
  MutterIdleWatch& operator=(const MutterIdleWatch&) = delete;
  ~MutterIdleWatch() override;

  // PresenceApi:
  void Watch(PresenceListener* listener) override;

 private:
  static void OnBus(GObject* source, GAsyncResult* result, gpointer self);
  static void OnIdleWatchAdded(GObject* source, GAsyncResult* result, gpointer self);
  static void OnUserActiveWatchAdded(GObject* source, GAsyncResult* result, gpointer self);
  static void OnIdleTime(GObject* source, GAsyncResult* result, gpointer self);
  static void OnWatchFired(GDBusConnection* bus,
                           const gchar* sender,
                           const gchar* path,
                           const gchar* interface,
                           const gchar* member,
                           GVariant* parameters,
                           gpointer self);
  void Call(const char* method, GVariant* parameters, GAsyncReadyCallback done);
  void Stop();

  std::int64_t threshold_ms_;
  IdleMonitorWatches watches_;
  GCancellable* cancellable_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  guint subscription_ = 0;
};

}  // namespace kt::gtk
