#include "core/mdl_sovane.h"
#include "core/rest_screen.h"

namespace kt {

WakeMode mdlSovane::StepWakeMode() {
  WakeMode = NextWakeMode(WakeMode, ModeUses, SkipUsed);
  rest_screen_.ShowWakeMode(WakeMode);
  return WakeMode;
}

WakeResult mdlSovane::ConfirmWake() {
  if (!CheckAuth()) {
    return WakeResult::kWrongCode;
  }
  if (!ModeAvailable(WakeMode, ModeUses, SkipUsed)) {
    return WakeResult::kNotAvailable;
  }
  const GrantedWake granted = CountGrantedWake(WakeMode, DelayMinutes, ModeUses, SkipUsed);
  if (granted.used_up) {
    WakeMode = ModeAfterUsedUp(ModeUses, SkipUsed);
    rest_screen_.ShowWakeMode(WakeMode);
  }
  // The wake was granted and counted even when every mode is used up now and the screen has
  // moved to the locked mode: the rest ends all the same.
  Postpone(granted.ticks_to_next_rest);
  return WakeResult::kGranted;
}

}  // namespace kt
