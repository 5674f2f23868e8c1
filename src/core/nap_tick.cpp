#include <cmath>

#include "core/mdl_sovane.h"
#include "core/rest_screen.h"

namespace kt {

void mdlSovane::NapTick() {
  if (CycleState == kCycleWork) {
    if (RestCount > 0) {
      RestCount = 0;
    }
    ++BusyCount;
    if (BusyCount > BusyTicks) {
      CycleState = kCycleRest;
      RestCount = 0;
      EaseShow();
    }
    return;
  }
  if (CycleState == kCycleRest) {
    if (BusyCount > 0) {
      BusyCount = 0;
    }
    ++RestCount;
    if (RestCount > RestTicks) {
      CycleState = kCycleWork;
      EndRest();
      return;
    }
    // Rounded to nearest, halves to even (the default rounding mode); never below a pixel and
    // never past the end of the track.
    double hold_end = std::nearbyint(static_cast<double>(ProgressStep) * RestCount);
    const double track = rest_screen_.ProgressTrackLength();
    if (hold_end < 1) {
      hold_end = 1;
    } else if (track < hold_end) {
      hold_end = std::nearbyint(track);
    }
    rest_screen_.SetProgress(hold_end);
  }
}

}  // namespace kt
