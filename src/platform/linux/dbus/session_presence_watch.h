#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <cstdint>

#include "platform/presence_api.h"

namespace kt::gtk {

// The lock screen and sleep, from the session's D-Bus services, as signals only:
// - logind on the system bus: the own session's Lock and Unlock signals and its LockedHint
//   property, and the manager's PrepareForSleep;
// - the desktop's screen saver on the session bus: ActiveChanged of org.freedesktop.ScreenSaver
//   (KDE, Xfce and others) and of org.gnome.ScreenSaver.
// Sleep is measured as the growth of the gap between CLOCK_BOOTTIME and CLOCK_MONOTONIC from
// PrepareForSleep(true) to PrepareForSleep(false): the time the timers' clock did not count.
// Cannot: notice a lock or a sleep on a machine whose buses are missing (said once on standard
// error); a sleep without logind is not noticed, and the work period simply pauses through it.
class SessionPresenceWatch : public PresenceApi {
 public:
  SessionPresenceWatch() = default;
  SessionPresenceWatch(const SessionPresenceWatch&) = delete;
  SessionPresenceWatch& operator=(const SessionPresenceWatch&) = delete;
  ~SessionPresenceWatch() override;

  void Watch(PresenceListener* listener) override;

 private:
  static void OnSystemBus(GObject* source, GAsyncResult* result, gpointer self);
  static void OnSessionBus(GObject* source, GAsyncResult* result, gpointer self);
  static void OnSessionPath(GObject* source, GAsyncResult* result, gpointer self);
  static void OnSignal(GDBusConnection* bus,
                       const gchar* sender,
                       const gchar* path,
                       const gchar* interface,
                       const gchar* member,
                       GVariant* parameters,
                       gpointer self);
  void Locked(bool locked);
  void PrepareForSleep(bool going);
  void Unsubscribe();
  void BusMissing(const char* which);

  // The first four subscriptions are on the system bus, the others on the session bus.
  static constexpr std::size_t kSystemSubscriptions = 4;

  PresenceListener* listener_ = nullptr;
  GCancellable* cancellable_ = nullptr;
  GDBusConnection* system_bus_ = nullptr;
  GDBusConnection* session_bus_ = nullptr;
  guint subscriptions_[6] = {};
  int buses_missing_ = 0;
  bool locked_ = false;
  std::int64_t sleep_gap_ms_ = -1;  // the clocks' gap at PrepareForSleep(true); -1 when awake
};

// The BOOTTIME clock's lead over the MONOTONIC one, in milliseconds: the time spent asleep
// since the machine started.
std::int64_t SleptSinceBootMs();

}  // namespace kt::gtk
