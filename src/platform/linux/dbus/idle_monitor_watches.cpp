#include "platform/linux/dbus/idle_monitor_watches.h"

namespace kt::gtk {

void IdleMonitorWatches::UserActiveWatchAdded(std::uint32_t id) {
  user_active_asked_ = false;
  user_active_id_ = id;
}

IdleMonitorWatches::Next IdleMonitorWatches::Fired(std::uint32_t id) {
  if (id == 0) {
    return Next::kNothing;
  }
  if (id == idle_id_) {
    if (!away_) {
      away_ = true;
      if (listener_ != nullptr) {
        // The watch fires once the idle time reaches its interval: idleness began that long ago.
        listener_->OnAway(AwayReason::kIdle, threshold_ms_);
      }
    }
    // A user-active watch still waiting from an earlier stretch tells the return as well.
    if (user_active_id_ == 0 && !user_active_asked_) {
      user_active_asked_ = true;
      return Next::kAddUserActiveWatch;
    }
    return Next::kNothing;
  }
  if (id == user_active_id_) {
    user_active_id_ = 0;
    Back();
  }
  return Next::kNothing;
}

void IdleMonitorWatches::IdleTimeRead(std::int64_t idle_ms) {
  if (idle_ms < threshold_ms_) {
    Back();
  }
}

void IdleMonitorWatches::Back() {
  if (!away_) {
    return;
  }
  away_ = false;
  if (listener_ != nullptr) {
    listener_->OnBack(AwayReason::kIdle);
  }
}

std::vector<std::uint32_t> IdleMonitorWatches::Forget() {
  std::vector<std::uint32_t> held;
  for (const std::uint32_t id : {idle_id_, user_active_id_}) {
    if (id != 0) {
      held.push_back(id);
    }
  }
  idle_id_ = 0;
  user_active_id_ = 0;
  user_active_asked_ = false;
  away_ = false;
  return held;
}

}  // namespace kt::gtk
