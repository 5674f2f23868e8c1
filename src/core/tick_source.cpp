#include "core/tick_source.h"

#include <algorithm>

namespace kt {

TickSource::TickSource(TimerApi& timers, TickClient& client) : timers_(timers), client_(client) {}

TickSource::~TickSource() = default;

void TickSource::SetEnabled(bool enabled) {
  if (enabled == enabled_) {
    return;
  }
  enabled_ = enabled;
  anchor_ms_ = timers_.NowMilliseconds();
  delivered_ = 0;
  Replan();
}

void TickSource::Restart() {
  // Restarting is disabling and enabling; a source that was never enabled (the start-up
  // routine failed before it could read the lengths) stays off rather than run a cycle of
  // unknown lengths.
  if (!enabled_) {
    return;
  }
  anchor_ms_ = timers_.NowMilliseconds();
  delivered_ = 0;
  Replan();
}

std::int64_t TickSource::TicksDue() const {
  if (!enabled_) {
    return 0;
  }
  const std::int64_t elapsed = timers_.NowMilliseconds() - anchor_ms_;
  return std::max<std::int64_t>(0, elapsed / kTickMilliseconds - delivered_);
}

void TickSource::CatchUp() {
  if (delivering_) {
    return;
  }
  delivering_ = true;
  // A tick may restart or disable the source (the end of a rest does): the count of ticks
  // owed is taken again after every tick.
  while (TicksDue() > 0) {
    ++delivered_;
    client_.OnTick();
  }
  delivering_ = false;
  if (replan_wanted_) {
    replan_wanted_ = false;
    Replan();
  }
}

void TickSource::Replan() {
  if (delivering_) {
    replan_wanted_ = true;
    return;
  }
  Arm();
}

void TickSource::OnTimer() {
  CatchUp();
  Arm();
}

void TickSource::OnPrepareMoment() {
  CatchUp();
  // A late timer (a loaded or suspended machine) may find the waiting over already.
  if (enabled_ && client_.TicksThatCanWait() > 0) {
    client_.PrepareForVisibleTick();
  }
  Arm();
}

void TickSource::OnTickMoment(std::uint64_t generation) {
  CatchUp();
  if (generation != generation_) {
    return;  // a tick re-planned already
  }
  // Now on the tick's moment (give or take the timer's lateness, as for any timer): a
  // periodic timer started here runs in phase with the count.
  if (enabled_ && client_.TicksThatCanWait() == 0) {
    ++generation_;
    one_shot_.reset();
    StartPeriodic();
    return;
  }
  Arm();
}

void TickSource::StartPeriodic() {
  periodic_anchor_ms_ = anchor_ms_;
  periodic_ = timers_.StartPeriodic(static_cast<int>(kTickMilliseconds), [this] { OnTimer(); });
}

void TickSource::Arm() {
  ++generation_;
  if (!enabled_) {
    one_shot_.reset();
    periodic_.reset();
    return;
  }
  const std::int64_t now = timers_.NowMilliseconds();
  const std::int32_t can_wait = std::max<std::int32_t>(0, client_.TicksThatCanWait());
  if (can_wait == TickClient::kNoTickDue) {
    // The ticks owed are counted when someone next catches up.
    one_shot_.reset();
    periodic_.reset();
    return;
  }
  if (can_wait > 0) {
    periodic_.reset();
    const std::int64_t due = anchor_ms_ + (delivered_ + can_wait + 1) * kTickMilliseconds;
    if (can_wait > kPrepareTicks) {
      // A wake-up to prepare, kPrepareTicks before the first tick that cannot wait. After it
      // fewer ticks than that are left, unless the end moved further off meanwhile (time away
      // given back), whose new end is prepared for again.
      one_shot_ = timers_.StartOneShot(due - kPrepareTicks * kTickMilliseconds - now,
                                       [this] { OnPrepareMoment(); });
      return;
    }
    // One wake-up, on the first tick that cannot wait.
    one_shot_ = timers_.StartOneShot(due - now, [this] { OnTimer(); });
    return;
  }
  if (periodic_ != nullptr && periodic_anchor_ms_ == anchor_ms_) {
    return;  // already ticking in phase with the count
  }
  periodic_.reset();
  one_shot_.reset();
  const std::int64_t into_tick = (now - anchor_ms_) % kTickMilliseconds;
  if (into_tick == 0) {
    StartPeriodic();
    return;
  }
  // Wait for the next tick's moment first, so that the periodic timer runs in phase.
  one_shot_ = timers_.StartOneShot(kTickMilliseconds - into_tick,
                                   [this, generation = generation_] { OnTickMoment(generation); });
}

}  // namespace kt
