// Time away from the computer in the cycle: the presence source's reports and the setting.

#include <algorithm>

#include "core/mdl_sovane.h"
#include "core/program_settings.h"
#include "core/rest_screen.h"
#include "core/tick_source.h"
#include "platform/timer_api.h"

namespace kt {

namespace {

constexpr std::int64_t kMillisecondsPerTick = TickSource::kTickMilliseconds;

unsigned Bit(AwayReason reason) {
  return static_cast<unsigned>(reason);
}

}  // namespace

void mdlSovane::SetNaturalBreaks(bool on) {
  const bool was_away = Away();
  {
    // The ticks owed so far count under the setting they ran under.
    TickSource::Change change(tmrNap_);
    NaturalBreaks = on;
    if (on && away_reasons_ != 0) {
      // Switched on while away: the stretch counts from now.
      away_since_ms_ = timers_.NowMilliseconds();
      slept_away_ms_ = 0;
    }
  }
  WriteSetting(settings_, kNaturalBreaks, on ? 1 : 0);
  NotifyIfAwayChanged(was_away);
  FollowIdleWanted();
}

void mdlSovane::WatchPresence(PresenceApi* presence) {
  if (presence_ != nullptr) {
    presence_->Watch(nullptr);
  }
  presence_ = presence;
  idle_wanted_ = false;
  if (presence_ != nullptr) {
    presence_->Watch(this);
    FollowIdleWanted();
  }
}

void mdlSovane::FollowIdleWanted() {
  const bool wanted = NaturalBreaks && CycleState == CycleState::kWork && away_reasons_ == 0;
  if (presence_ == nullptr || wanted == idle_wanted_) {
    return;
  }
  idle_wanted_ = wanted;
  presence_->SetIdleWanted(wanted);
}

void mdlSovane::OnAway(AwayReason reason, std::int64_t away_for_ms) {
  const bool was_away = Away();
  {
    // The ticks owed by now are counted first, as work or not as the presence was so far.
    TickSource::Change change(tmrNap_);
    const std::int64_t now = timers_.NowMilliseconds();
    const std::int64_t since = now - std::max<std::int64_t>(0, away_for_ms);
    // The work counted from the person's leaving to the start of the stretch in force (to now
    // when none is) was no work.
    const std::int64_t counted_until = away_reasons_ == 0 ? now : away_since_ms_;
    if (since < counted_until && NaturalBreaks && CycleState == CycleState::kWork) {
      GiveBackWork((counted_until - since) / kMillisecondsPerTick);
    }
    if (away_reasons_ == 0) {
      away_since_ms_ = since;
      slept_away_ms_ = 0;
    } else {
      away_since_ms_ = std::min(away_since_ms_, since);
    }
    away_reasons_ |= Bit(reason);
  }
  NotifyIfAwayChanged(was_away);
}

void mdlSovane::OnBack(AwayReason reason) {
  if ((away_reasons_ & Bit(reason)) == 0) {
    return;
  }
  const bool was_away = Away();
  {
    // The ticks of the time away are delivered while it is still away, so they are no work.
    TickSource::Change change(tmrNap_);
    away_reasons_ &= ~Bit(reason);
    if (away_reasons_ == 0) {
      const std::int64_t away_ms = timers_.NowMilliseconds() - away_since_ms_ + slept_away_ms_;
      if (NaturalBreaks && CycleState == CycleState::kWork &&
          away_ms >= RestTicks * kMillisecondsPerTick) {
        RestTakenWhileAway();
      }
    }
  }
  NotifyIfAwayChanged(was_away);
}

void mdlSovane::OnSlept(std::int64_t slept_ms) {
  if (slept_ms <= 0) {
    return;
  }
  TickSource::Change change(tmrNap_);
  if (away_reasons_ != 0) {
    // Asleep within a stretch of time away (the lock usually comes first): judged when the
    // person is back.
    slept_away_ms_ += slept_ms;
  }
  if (!NaturalBreaks) {
    return;
  }
  const auto slept_ticks =
      static_cast<std::int32_t>(std::min<std::int64_t>(slept_ms / kMillisecondsPerTick, INT32_MAX));
  if (CycleState == CycleState::kRest && rest_screen_.Shown()) {
    // The time asleep was rest. A rest it finished ends now; one with time left shows again
    // for what is left.
    RestCount = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(RestCount) + slept_ticks, RestTicks + 1));
    if (RestCount > RestTicks) {
      CycleState = CycleState::kWork;
      EndRest();
      return;
    }
    rest_screen_.SetProgress(HoldEnd(RestCount));
    ClearEnteredCode();
    rest_screen_.ShowRest();
    return;
  }
  // Sleep on its own is a stretch of time away that ends with the wake.
  if (away_reasons_ == 0 && CycleState == CycleState::kWork && slept_ticks >= RestTicks) {
    RestTakenWhileAway();
  }
}

void mdlSovane::GiveBackWork(std::int64_t ticks) {
  const std::int64_t kept = std::max<std::int64_t>(work_start_count_, BusyCount - ticks);
  BusyCount = static_cast<std::int32_t>(std::min<std::int64_t>(kept, BusyCount));
}

void mdlSovane::RestTakenWhileAway() {
  BusyCount = 0;
  work_start_count_ = 0;
  // As after a rest that ran out: the postponements granted are cleared.
  ResetFlags();
}

void mdlSovane::NotifyIfAwayChanged(bool was_away) {
  FollowIdleWanted();
  if (Away() == was_away) {
    return;
  }
  // The notice goes while the person is away and comes again when the work period is again
  // that close to its end; a status bar shows "away" meanwhile.
  FollowNotice();
  NotifyStatus();
  if (AwayChanged) {
    AwayChanged(Away());
  }
}

}  // namespace kt
