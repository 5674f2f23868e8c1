/*
 * A timer object and its GLib timeout source share one TimerState. The source owns a separate
 * heap-allocated StateHandle, which DropHandle frees when GLib destroys the source, so either side
 * may go first. A nonzero source_id means there is still a source for the destructor to remove.
 */
#include "platform/linux/glib_timer_api.h"

#include <glib.h>

#include <limits>
#include <utility>

namespace kt::gtk {

namespace {

struct TimerState {
  std::function<void()> callback;
  bool periodic = false;
  guint source_id = 0;  // 0 once the source is gone
};

using StateHandle = std::shared_ptr<TimerState>;

gboolean Fire(gpointer data) {
  // A local reference keeps the callback alive when the timer is destroyed inside it.
  const StateHandle state = *static_cast<StateHandle*>(data);
  if (!state->periodic) {
    // Cleared before the callback, because this source ends on return and the destructor must not
    // remove an id that is gone.
    state->source_id = 0;
  }
  state->callback();
  // A periodic callback that destroys its own timer leaves source_id at 0, which ends the source
  // here.
  return state->periodic && state->source_id != 0 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void DropHandle(gpointer data) {
  delete static_cast<StateHandle*>(data);
}

class GlibTimer : public Timer {
 public:
  GlibTimer(std::function<void()> callback, bool periodic, guint interval_ms) {
    state_->callback = std::move(callback);
    state_->periodic = periodic;
    state_->source_id = g_timeout_add_full(G_PRIORITY_DEFAULT, interval_ms, Fire,
                                           new StateHandle(state_), DropHandle);
  }
  GlibTimer(const GlibTimer&) = delete;
  GlibTimer& operator=(const GlibTimer&) = delete;
  ~GlibTimer() override {
    if (state_->source_id != 0) {
      g_source_remove(state_->source_id);
      state_->source_id = 0;
    }
  }

 private:
  StateHandle state_ = std::make_shared<TimerState>();
};

// -5 becomes 0 and 5000000000 becomes 4294967295; without the first test, -1 would wrap to a wait
// of about 49 days.
guint ClampInterval(std::int64_t milliseconds) {
  if (milliseconds <= 0) {
    return 0;
  }
  constexpr std::int64_t kLongest = std::numeric_limits<guint>::max();
  return static_cast<guint>(milliseconds < kLongest ? milliseconds : kLongest);
}

}  // namespace

std::unique_ptr<Timer> GlibTimerApi::StartPeriodic(int interval_ms, std::function<void()> on_tick) {
  return std::make_unique<GlibTimer>(std::move(on_tick), true, ClampInterval(interval_ms));
}

std::unique_ptr<Timer> GlibTimerApi::StartOneShot(std::int64_t delay_ms,
                                                  std::function<void()> on_fire) {
  return std::make_unique<GlibTimer>(std::move(on_fire), false, ClampInterval(delay_ms));
}

std::int64_t GlibTimerApi::NowMilliseconds() const {
  // GLib counts in microseconds; the division drops the fraction, so 1999 gives 1.
  return g_get_monotonic_time() / 1000;
}

}  // namespace kt::gtk
