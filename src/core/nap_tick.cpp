#include <cmath>

#include "core/mdl_sovane.h"
#include "ui/rest_screen/fm_main.h"

namespace kt {

void mdlSovane::NapTick() {
  if (CycleState == 1) {
    if (RestCount > 0) {
      RestCount = 0;
    }
    ++BusyCount;
    if (BusyCount > BusyTicks) {
      CycleState = 0;
      RestCount = 0;
      EaseShow();
    }
    return;
  }
  if (CycleState == 0) {
    if (BusyCount > 0) {
      BusyCount = 0;
    }
    ++RestCount;
    if (RestCount > RestTicks) {
      CycleState = 1;
      EndRest();
      return;
    }
    // Rounded to nearest, halves to even (the default rounding mode); never below a pixel and
    // never past the end of the track.
    double hold_end = std::nearbyint(static_cast<double>(ProgressStep) * RestCount);
    if (hold_end < 1) {
      hold_end = 1;
    } else if (main_.lnBack.X2() < hold_end) {
      hold_end = std::nearbyint(main_.lnBack.X2());
    }
    // Writing an unchanged end would repaint the line for nothing.
    if (main_.lnHold.X2() != hold_end) {
      main_.lnHold.SetX2(hold_end);
    }
  }
}

}  // namespace kt
