#include <cmath>

#include "core/keyboard_hook.h"
#include "core/mdl_sovane.h"
#include "core/rest_screen.h"

namespace kt {

void mdlSovane::NapTick() {
  if (CycleState == CycleState::kWork) {
    if (RestCount > 0) {
      RestCount = 0;
    }
    if (Away()) {
      return;  // time away is not work
    }
    ++BusyCount;
    if (BusyCount > BusyTicks) {
      CycleState = CycleState::kRest;
      RestCount = 0;
      EaseShow();
      return;
    }
    FollowNotice();
    return;
  }
  if (CycleState == CycleState::kRest) {
    if (BusyCount > 0) {
      BusyCount = 0;
    }
    ++RestCount;
    if (RestCount > RestTicks) {
      CycleState = CycleState::kWork;
      EndRest();
      return;
    }
    rest_screen_.SetProgress(HoldEnd(RestCount));
  }
}

double mdlSovane::HoldEnd(std::int32_t rest_count) const {
  // Rounded to nearest, halves to even (the default rounding mode); never below a pixel and
  // never past the end of the track.
  const double hold_end = std::nearbyint(static_cast<double>(ProgressStep) * rest_count);
  const double track = rest_screen_.ProgressTrackLength();
  if (hold_end < 1) {
    return 1;
  }
  if (track < hold_end) {
    return std::nearbyint(track);
  }
  return hold_end;
}

// Stretches of a rest's waiting ticks are shorter than the tick source prepares for: the rest
// screen is up already.
static_assert(mdlSovane::kRestTicksThatMayWait <= TickSource::kPrepareTicks);

std::int32_t mdlSovane::RestTicksThatCanWait() const {
  // A tick that shows nothing new can come with the next that does: a long rest on a narrow
  // screen moves the line only every few ticks. The first tick puts the line down, and a grab
  // the system refused so far is asked for again on every tick.
  if (RestCount < 1 || PanelShown ||
      (keyboard_hook_ != nullptr && keyboard_hook_->WaitsForTheKeyboard())) {
    return 0;
  }
  const double shown = HoldEnd(RestCount);
  std::int32_t waiting = 0;
  // The tick after RestTicks ends the rest: it comes on time.
  for (std::int32_t tick = RestCount + 1; tick <= RestTicks && waiting < kRestTicksThatMayWait;
       ++tick) {
    if (HoldEnd(tick) != shown) {
      break;
    }
    ++waiting;
  }
  return waiting;
}

}  // namespace kt
