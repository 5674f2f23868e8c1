#include <optional>
#include <string>

#include "core/error.h"
#include "core/keyboard_hook.h"
#include "core/mdl_sovane.h"
#include "core/rest_screen.h"
#include "platform/session_api.h"

namespace kt {

void mdlSovane::EaseHide(std::int32_t ticksToNextRest, KeepLengths keepLengths) {
  std::optional<Error> picture_failure;
  try {
    TickSource::Change change(tmrNap_);
    if (ticksToNextRest > 0) {
      BusyCount = BusyTicks - ticksToNextRest;
      if (BusyCount < 0) {
        BusyCount = 0;
      }
    } else {
      BusyCount = 0;
    }
    rest_screen_.SetProgress(0);
    rest_screen_.HideRest();
    if (keyboard_hook_ != nullptr) {
      keyboard_hook_->FollowFormState();
    }
    if (PanelShown && ShowPanel) {
      ShowPanel(false);
    }
    if (ticksToNextRest >= 0) {
      // A picture that cannot be decoded must not stop the work period from starting: the
      // chart stands in for it this turn, and the failure is reported once all is done (the
      // box does not wait for OK, so the next rest still comes on time).
      try {
        if (const std::optional<std::string> clip = Clips.NextClip(settings_)) {
          rest_screen_.ShowClip(*clip);
        }
      } catch (const Error& error) {
        rest_screen_.ShowBuiltinAid();
        picture_failure = error;
      }
    }
    tmrNap_.Restart();
    CycleState = CycleState::kWork;
    // The end of the first-use demonstration puts the standard lengths in force.
    if (BusyTicks == kDemoWorkSeconds * kTicksPerSecond && keepLengths == KeepLengths::kNo) {
      BusyTicks = kStandardWorkSeconds * kTicksPerSecond;
      RestTicks = kStandardRestSeconds * kTicksPerSecond;
      UpdateProgressStep();
    }
    work_start_count_ = BusyCount;
    FollowNotice();
    FollowHoldProblem();
  } catch (const std::exception& failure) {
    ShowFailure("EaseHide", failure);
  }
  NotifyStatus();
  if (picture_failure) {
    ShowFailure("EaseHide", *picture_failure);
  }
}

void mdlSovane::EndRest() {
  EaseHide(0, KeepLengths::kNo);
  ResetFlags();
  if (WakeMode == WakeMode::kLocked) {
    session_.LockWorkstation();
    WakeMode = WakeMode::kShort;
    rest_screen_.ShowWakeMode(WakeMode);
  }
}

void mdlSovane::ResetFlags() {
  ModeUses.long_uses = 0;
  ModeUses.short_uses = 0;
  SkipUsed = false;
}

}  // namespace kt
