/*
 * Keeps a platform timer running only while enabled with a positive interval; changes go through
 * Restart, which drops the old timer first.
 */
#include "toolkit/timer_control.h"

namespace kt::ui {

void TimerControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) {
    return;
  }
  enabled_ = enabled;
  Restart();
}

void TimerControl::SetInterval(int interval_ms) {
  interval_ = interval_ms;
  Restart();
}

void TimerControl::Restart() {
  running_.reset();
  if (enabled_ && interval_ > 0) {
    running_ = timers_.StartPeriodic(interval_, [this] {
      if (on_tick) {
        on_tick();
      }
    });
  }
}

}  // namespace kt::ui
