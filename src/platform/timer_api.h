#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kt {

// A running timer; destroying it stops it. Destroying it from inside its own callback is
// allowed, and the callback then runs to its end without being called again.
class Timer {
 public:
  virtual ~Timer() = default;
};

// Timers and the clock, all on the user-interface thread: callbacks come from its main loop,
// one at a time, never inside another handler.
class TimerApi {
 public:
  virtual ~TimerApi() = default;
  // The tick source (while the rest screen or the panel shows) and the forms' periodic timers:
  // calls `on_tick` every `interval_ms` milliseconds from now until the timer is destroyed.
  virtual std::unique_ptr<Timer> StartPeriodic(int interval_ms, std::function<void()> on_tick) = 0;
  // The tick source (once per hidden work period, to the tick it runs out on) and one-shot
  // timers such as tmrA: calls `on_fire` once, `delay_ms` from now (0 or less: as soon as the
  // loop is idle), unless the timer is destroyed first.
  virtual std::unique_ptr<Timer> StartOneShot(std::int64_t delay_ms,
                                              std::function<void()> on_fire) = 0;
  // The tick source, on every wake-up and every change of the cycle: monotonic milliseconds
  // from an arbitrary origin that do not advance while the machine sleeps.
  virtual std::int64_t NowMilliseconds() const = 0;
};

}  // namespace kt
