/*
 * Turns D-Bus signals about locking and sleeping into calls on one PresenceListener. Watch starts
 * two independent asynchronous connections, and each adds its own subscriptions when it arrives,
 * so one bus can be missing while the other still reports. All subscriptions lead to OnSignal,
 * which sorts by the signal's name and passes on to Locked or PrepareForSleep; these hold the
 * state that turns repeated signals into single reports. The callbacks hold a raw pointer to the
 * watch, so Unsubscribe cancels pending work before anything is released.
 */
#include "platform/linux/dbus/session_presence_watch.h"

#include <time.h>

#include <cstdio>
#include <cstring>
#include <iterator>

namespace kt::gtk {

namespace {

constexpr char kLogind[] = "org.freedesktop.login1";
constexpr char kLogindPath[] = "/org/freedesktop/login1";
constexpr char kManager[] = "org.freedesktop.login1.Manager";
constexpr char kSession[] = "org.freedesktop.login1.Session";

// Whole milliseconds, the remainder cut off: 12 s and 345,678,901 ns give 12345.
std::int64_t ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

std::int64_t SleptSinceBootMs() {
  // Both clocks start at boot, but CLOCK_MONOTONIC stands still during suspend. After ten minutes,
  // two of them suspended, this is 600000 - 480000 = 120000.
  return ClockMs(CLOCK_BOOTTIME) - ClockMs(CLOCK_MONOTONIC);
}

SessionPresenceWatch::~SessionPresenceWatch() {
  // Stops everything that could still call back into this object.
  Watch(nullptr);
}

// A repeated call starts over with fresh connections and subscriptions, and a null listener only
// stops. The listener is not owned and must outlive the watching.
void SessionPresenceWatch::Watch(PresenceListener* listener) {
  Unsubscribe();
  listener_ = listener;
  if (listener_ == nullptr) {
    return;
  }
  cancellable_ = g_cancellable_new();
  g_bus_get(G_BUS_TYPE_SYSTEM, cancellable_, OnSystemBus, this);
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_, OnSessionBus, this);
}

void SessionPresenceWatch::Unsubscribe() {
  if (cancellable_ != nullptr) {
    // Makes the pending finish calls fail, and on failure the callbacks return without touching
    // the watch, except to report a missing bus, which they skip for a cancellation.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    cancellable_ = nullptr;
  }
  // The position in the array tells which bus an id belongs to: 0 to 3 the system bus, 4 and 5 the
  // session bus. An id of 0 was not subscribed, perhaps because its bus never came. The ids must
  // be given back before the connections are dropped below.
  for (std::size_t i = 0; i < std::size(subscriptions_); ++i) {
    if (subscriptions_[i] != 0) {
      GDBusConnection* bus = i < kSystemSubscriptions ? system_bus_ : session_bus_;
      g_dbus_connection_signal_unsubscribe(bus, subscriptions_[i]);
      subscriptions_[i] = 0;
    }
  }
  g_clear_object(&system_bus_);
  g_clear_object(&session_bus_);
}

void SessionPresenceWatch::BusMissing(const char* which) {
  // The count runs over the object's whole life, so repeated calls of Watch do not repeat the
  // message without end: two lines at most, enough for one per bus.
  if (++buses_missing_ <= 2) {
    std::fprintf(stderr,
                 "korvel-tavio: no %s bus; a lock of the session%s is not noticed as time away\n",
                 which, std::strcmp(which, "system") == 0 ? " by logind, and sleep," : "");
  }
}

void SessionPresenceWatch::OnSystemBus(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  if (bus == nullptr) {
    // A cancellation is no missing bus, and after one `data` may point to a destroyed watch, so it
    // is used only when the failure had another cause.
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_error_free(error);
    if (!cancelled) {
      static_cast<SessionPresenceWatch*>(data)->BusMissing("system");
    }
    return;
  }
  auto* self = static_cast<SessionPresenceWatch*>(data);
  // A bus that goes away must not end the program, which is what GIO does by default.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  self->system_bus_ = bus;
  // Subscribed before the session is looked up, because sleep concerns the whole machine and is
  // noticed even when logind names no session.
  self->subscriptions_[0] = g_dbus_connection_signal_subscribe(
      bus, kLogind, kManager, "PrepareForSleep", kLogindPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      OnSignal, self, nullptr);
  // "auto": the caller's own session, or the user's graphical one.
  g_dbus_connection_call(bus, kLogind, kLogindPath, kManager, "GetSession",
                         g_variant_new("(s)", "auto"), G_VARIANT_TYPE("(o)"),
                         G_DBUS_CALL_FLAGS_NONE, -1, self->cancellable_, OnSessionPath, self);
}

void SessionPresenceWatch::OnSessionPath(GObject* source, GAsyncResult* result, gpointer data) {
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
  if (reply == nullptr) {
    return;  // no logind, or no session of ours: the screen saver may still tell
  }
  auto* self = static_cast<SessionPresenceWatch*>(data);
  const gchar* path = nullptr;
  // The path is borrowed from the reply, which therefore has to live until the last subscription
  // below has been made.
  g_variant_get(reply, "(&o)", &path);
  GDBusConnection* bus = self->system_bus_;
  self->subscriptions_[1] =
      g_dbus_connection_signal_subscribe(bus, kLogind, kSession, "Lock", path, nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, self, nullptr);
  self->subscriptions_[2] =
      g_dbus_connection_signal_subscribe(bus, kLogind, kSession, "Unlock", path, nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, self, nullptr);
  // The signal's first argument is the interface whose properties changed; matching it against
  // kSession keeps changes of the object's other interfaces away.
  self->subscriptions_[3] = g_dbus_connection_signal_subscribe(
      bus, kLogind, "org.freedesktop.DBus.Properties", "PropertiesChanged", path, kSession,
      G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, self, nullptr);
  g_variant_unref(reply);
}

// Needs no second step like the system bus: the screen savers' signals are matched by name and
// interface, with the object path left open.
void SessionPresenceWatch::OnSessionBus(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  if (bus == nullptr) {
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_error_free(error);
    if (!cancelled) {
      static_cast<SessionPresenceWatch*>(data)->BusMissing("session");
    }
    return;
  }
  auto* self = static_cast<SessionPresenceWatch*>(data);
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  self->session_bus_ = bus;
  // Whoever owns the screen saver's name speaks for it.
  self->subscriptions_[4] = g_dbus_connection_signal_subscribe(
      bus, "org.freedesktop.ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", nullptr,
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, self, nullptr);
  // Both names are watched at once, without finding out which desktop is running; a name nobody
  // owns simply stays silent.
  self->subscriptions_[5] = g_dbus_connection_signal_subscribe(
      bus, "org.gnome.ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", nullptr, nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, self, nullptr);
}

void SessionPresenceWatch::OnSignal(GDBusConnection*,
                                    const gchar*,
                                    const gchar*,
                                    const gchar*,
                                    const gchar* member,
                                    GVariant* parameters,
                                    gpointer data) {
  auto* self = static_cast<SessionPresenceWatch*>(data);
  // Locked and PrepareForSleep use the listener without a check of their own, so this one has to
  // cover them.
  if (self->listener_ == nullptr) {
    return;
  }
  if (std::strcmp(member, "Lock") == 0) {
    self->Locked(true);
  } else if (std::strcmp(member, "Unlock") == 0) {
    self->Locked(false);
  } else if (std::strcmp(member, "ActiveChanged") == 0 &&
             g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
    // A gboolean and not a bool, because "b" writes an int-sized value. The type test above comes
    // first since g_variant_get requires a matching format.
    gboolean active = FALSE;
    g_variant_get(parameters, "(b)", &active);
    self->Locked(active != FALSE);
  } else if (std::strcmp(member, "PrepareForSleep") == 0 &&
             g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
    gboolean going = FALSE;
    g_variant_get(parameters, "(b)", &going);
    self->PrepareForSleep(going != FALSE);
  } else if (std::strcmp(member, "PropertiesChanged") == 0 &&
             g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)"))) {
    // Child 1 is the dictionary of changed values, returned with a reference that is released
    // below. When LockedHint is not in it, some other property changed and nothing is reported.
    GVariant* changed = g_variant_get_child_value(parameters, 1);
    gboolean hint = FALSE;
    if (g_variant_lookup(changed, "LockedHint", "b", &hint)) {
      self->Locked(hint != FALSE);
    }
    g_variant_unref(changed);
  }
}

// Several sources share this one state. Lock, then LockedHint true, then ActiveChanged true give a
// single OnAway, and the first of them to say unlocked gives the OnBack. An unlock with no lock
// before it is dropped, as locked_ starts false.
void SessionPresenceWatch::Locked(bool locked) {
  // The lock's signal and the hint that follows it say the same: one report.
  if (locked == locked_) {
    return;
  }
  locked_ = locked;
  if (locked) {
    listener_->OnAway(AwayReason::kLocked, 0);
  } else {
    listener_->OnBack(AwayReason::kLocked);
  }
}

// Called twice per sleep, before and after. If the gap was 120000 on the way down and is 3720000
// on waking, 3600000 ms, one hour, are reported.
void SessionPresenceWatch::PrepareForSleep(bool going) {
  if (going) {
    sleep_gap_ms_ = SleptSinceBootMs();
    return;
  }
  if (sleep_gap_ms_ < 0) {
    return;  // a wake without its sleep (the program started in between)
  }
  const std::int64_t slept = SleptSinceBootMs() - sleep_gap_ms_;
  // Cleared before the report, so a second wake signal without a new sleep finds -1 and is
  // ignored.
  sleep_gap_ms_ = -1;
  listener_->OnSlept(slept);
}

}  // namespace kt::gtk
