#pragma once

#include <array>
#include <cstdint>

#include "ui/rest_screen/wake_mode.h"

namespace kt {
class SovaneCommands;
class mdlSovane;
}  // namespace kt

namespace kt::ui {

class fmMain;

// Uses granted so far: [0] long postponements, [1] short ones, [2] skips over the whole run.
using ModeUseCounts = std::array<std::int32_t, 3>;

// Whether a correct code in `mode` may end the rest now. The locked mode never may.
bool ModeAvailable(std::int32_t mode, const ModeUseCounts& uses, bool skip_used);
// The mode the mode button moves on to from `mode`: round 0, 2, 1, 3, leaving out modes that
// are not available; the locked mode is always in the round.
std::int32_t NextWakeMode(std::int32_t mode, const ModeUseCounts& uses, bool skip_used);
// The mode the rest screen offers after a granted wake used up the mode it was in. It offers
// the skip while either of the skip's two limits is left, so after a skip it can show a skip
// that is not available; a correct code there only brings up the alert.
std::int32_t ModeAfterUsedUp(const ModeUseCounts& uses, bool skip_used);

// The rest screen's wake-code entry: the three entry cells, the confirm tick, the wrong-code
// and alert marks with their one-shot tmrA, and the mode button. Building it connects the
// handlers of fmMain's elements; it lives as long as the form.
class WakeControls {
 public:
  // Reads the core's state from `core` and changes it through `commands` (the same core).
  WakeControls(fmMain& main, const mdlSovane& core, SovaneCommands& commands);
  WakeControls(const WakeControls&) = delete;
  WakeControls& operator=(const WakeControls&) = delete;

  // Click of imPwdNew2(index): the cell's digit moves on, 0, 1, 2, 0 (the first click gives
  // 0). An index outside 0 .. 2 is an index error (std::out_of_range).
  void imPwdNew2_Click(std::int16_t index);
  // Click of imN: a wrong code shows imErr; a correct one in the locked mode or in a mode
  // used up brings up the alert for half a second; otherwise the wake is granted, counted,
  // and the rest ends.
  void imN_Click();
  void imErr_Click();
  // Click of the visible mode picture: the next mode of the round.
  void imMode_Click(std::int16_t index);
  void tmrA_Timer();

 private:
  fmMain& main_;
  const mdlSovane& core_;
  SovaneCommands& commands_;
};

}  // namespace kt::ui
