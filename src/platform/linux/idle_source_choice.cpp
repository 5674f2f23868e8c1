#include "platform/linux/idle_source_choice.h"

namespace kt::gtk {

IdleSource ChooseIdleSource(SessionKind session, const IdleOffers& offers) {
  if (session == SessionKind::kX11) {
    if (offers.x_sync) {
      return IdleSource::kXSync;
    }
  } else if (offers.ext_idle_notifier) {
    return IdleSource::kExtIdleNotifier;
  } else if (offers.kde_idle) {
    return IdleSource::kKdeIdle;
  }
  // GNOME answers on the bus in either kind of session.
  return offers.mutter_idle_monitor ? IdleSource::kMutterIdleMonitor : IdleSource::kNone;
}

std::string_view NoIdleSourceLine(SessionKind session) {
  if (session == SessionKind::kX11) {
    return "the X server has no idle counter (SYNC IDLETIME); time without input is counted as "
           "work";
  }
  return "the compositor tells no idleness (no ext-idle-notify, KDE idle or mutter IdleMonitor); "
         "time without input is counted as work";
}

}  // namespace kt::gtk
