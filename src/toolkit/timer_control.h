#pragma once

#include <functional>
#include <memory>

#include "platform/timer_api.h"

namespace kt::ui {

// A form's timer: while enabled with an interval above 0 it raises its tick every Interval
// milliseconds. Enabling a disabled timer, or changing the interval, starts a full interval.
class TimerControl {
 public:
  TimerControl(TimerApi& timers, int interval_ms) : timers_(timers), interval_(interval_ms) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int interval_ms);

  std::function<void()> on_tick;

 private:
  void Restart();

  TimerApi& timers_;
  int interval_;
  bool enabled_ = false;
  std::unique_ptr<Timer> running_;
};

}  // namespace kt::ui
