#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/timer_api.h"

namespace kt::gtk {

// Timers on the GLib main loop of the user-interface thread, and its monotonic clock.
// Implements: periodic and one-shot timers (g_timeout_add; a delay of 0 or less runs when the
// loop is idle), and milliseconds of CLOCK_MONOTONIC, which stands still while the machine
// sleeps. Periodic timers keep their interval from each firing, so a late tick is not made up
// by GLib; the tick source counts ticks on the clock itself.
class GlibTimerApi : public TimerApi {
 public:
  std::unique_ptr<Timer> StartPeriodic(int interval_ms, std::function<void()> on_tick) override;
  std::unique_ptr<Timer> StartOneShot(std::int64_t delay_ms,
                                      std::function<void()> on_fire) override;
  std::int64_t NowMilliseconds() const override;
};

}  // namespace kt::gtk
