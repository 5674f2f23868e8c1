#include "platform/win32/idle_lookout.h"

#include <algorithm>
#include <utility>

namespace kt::win32 {

IdleLookout::IdleLookout(TimerApi& timers,
                         InputSignals& input,
                         std::function<void(std::string_view)> standard_error,
                         std::int64_t threshold_ms)
    : timers_(timers),
      input_(input),
      standard_error_(std::move(standard_error)),
      threshold_ms_(threshold_ms) {}

IdleLookout::~IdleLookout() {
  Watch(nullptr);
}

void IdleLookout::Watch(PresenceListener* listener) {
  Disarm();
  if (wake_on_input_) {
    wake_on_input_ = false;
    input_.WakeOnInput(false);
  }
  listener_ = listener;
  wanted_ = false;
  away_ = false;
  counted_from_ms_ = timers_.NowMilliseconds();
}

void IdleLookout::SetWanted(bool wanted) {
  if (listener_ == nullptr || wanted == wanted_) {
    return;
  }
  wanted_ = wanted;
  if (away_) {
    return;  // the input wake-up, or the fallback's looks, run whatever the core wants
  }
  if (wanted_) {
    // Soon rather than now: the core tells this from within its own changes, where no report
    // may come (the end of a rest, inside a tick).
    Arm(0);
  } else {
    Disarm();
  }
}

void IdleLookout::LookNow() {
  if (listener_ != nullptr && wanted_ && !away_) {
    Look();
  }
}

void IdleLookout::InputCame() {
  if (listener_ != nullptr && away_) {
    Back();
  }
}

void IdleLookout::PersonSeen() {
  if (listener_ == nullptr) {
    return;
  }
  counted_from_ms_ = timers_.NowMilliseconds();
  if (away_) {
    Back();
  }
}

void IdleLookout::CountFromNow() {
  counted_from_ms_ = timers_.NowMilliseconds();
}

void IdleLookout::Look() {
  const std::int64_t now = timers_.NowMilliseconds();
  const std::int64_t idle =
      std::clamp<std::int64_t>(input_.IdleMilliseconds(), 0, now - counted_from_ms_);
  if (away_) {
    // Only without the input wake-up: input since the last look ends the time away.
    if (idle < threshold_ms_) {
      Back();
      return;
    }
    Arm(kLookIntervalMs);
    return;
  }
  if (idle < threshold_ms_) {
    if (wanted_) {
      Arm(kLookIntervalMs);
    } else {
      Disarm();
    }
    return;
  }
  away_ = true;
  wake_on_input_ = input_.WakeOnInput(true);
  if (wake_on_input_) {
    Disarm();
  } else {
    if (!told_no_wake_) {
      told_no_wake_ = true;
      standard_error_("input after time away is noticed only at a look once a minute");
    }
    Arm(kLookIntervalMs);
  }
  // Last: the listener tells at once that idleness no longer matters.
  listener_->OnAway(AwayReason::kIdle, idle);
}

void IdleLookout::Back() {
  away_ = false;
  if (wake_on_input_) {
    wake_on_input_ = false;
    input_.WakeOnInput(false);
  }
  counted_from_ms_ = timers_.NowMilliseconds();
  if (wanted_) {
    Arm(kLookIntervalMs);
  } else {
    Disarm();
  }
  // Last: the listener tells at once that idleness matters again.
  listener_->OnBack(AwayReason::kIdle);
}

void IdleLookout::Arm(std::int64_t delay_ms) {
  // The callback may destroy the timer that runs it (a look sets the next one).
  timer_ = timers_.StartOneShot(delay_ms, [this] { Look(); });
}

}  // namespace kt::win32
