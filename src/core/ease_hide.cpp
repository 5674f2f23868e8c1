#include <optional>

#include "core/error.h"
#include "core/keyboard_hook.h"
#include "core/mdl_sovane.h"
#include "platform/session_api.h"
#include "ui/rest_screen/fm_main.h"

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
    main_.lnHold.SetX2(0);
    main_.form().Hide();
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
        main_.NextClip();
      } catch (const Error& error) {
        main_.ShowBuiltinAid();
        picture_failure = error;
      }
    }
    tmrNap_.Restart();
    CycleState = 1;
    if (BusyTicks == 10 && keepLengths == KeepLengths::kNo) {
      BusyTicks = 27000;
      RestTicks = 1800;
      ProgressStep = static_cast<float>(main_.lnBack.X2() / RestTicks);
    }
  } catch (const std::exception& failure) {
    ShowFailure("EaseHide", failure);
  }
  if (picture_failure) {
    ShowFailure("EaseHide", *picture_failure);
  }
}

void mdlSovane::EndRest() {
  EaseHide(0, KeepLengths::kNo);
  ResetFlags();
  if (main_.imMode(0).Visible()) {
    session_.LockWorkstation();
    main_.WakeMode = 2;
    main_.imMode(0).SetVisible(false);
    main_.imMode(2).SetVisible(true);
  }
}

void mdlSovane::ResetFlags() {
  main_.ModeUses[0] = 0;
  main_.ModeUses[1] = 0;
  main_.SkipUsed = false;
}

}  // namespace kt
