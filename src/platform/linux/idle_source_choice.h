#pragma once

#include <string_view>

namespace kt::gtk {

// Where the Linux program learns that nobody has touched the keyboard or the pointer.
enum class IdleSource {
  kXSync,              // the X server's IDLETIME alarms (X11 sessions)
  kExtIdleNotifier,    // the Wayland compositor's ext_idle_notifier_v1
  kKdeIdle,            // the Wayland compositor's org_kde_kwin_idle (sway 1.7, KDE)
  kMutterIdleMonitor,  // org.gnome.Mutter.IdleMonitor on the session bus (GNOME)
  kNone,               // nothing: time without input counts as work
};

enum class SessionKind { kX11, kWayland };

// What the session offers, as found at start-up.
struct IdleOffers {
  bool x_sync = false;  // the X server has the SYNC extension's IDLETIME counter
  bool ext_idle_notifier = false;
  bool kde_idle = false;
  bool mutter_idle_monitor = false;
};

// The one source a session's idleness is taken from. In a Wayland session the X server is
// XWayland, whose counter sees only X programs' input, so it is never chosen there.
IdleSource ChooseIdleSource(SessionKind session, const IdleOffers& offers);

// The line for standard error when the choice is kNone, without the program's name.
std::string_view NoIdleSourceLine(SessionKind session);

}  // namespace kt::gtk
