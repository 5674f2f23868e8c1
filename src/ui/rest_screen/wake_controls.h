#pragma once

#include <cstdint>

namespace kt {
class SovaneCommands;
}  // namespace kt

namespace kt::ui {

class fmMain;

// The rest screen's wake-code entry: the three entry cells, the confirm tick, the wrong-code
// and alert marks with their one-shot tmrA, and the mode button. Building it connects the
// handlers of fmMain's elements; it lives as long as the form. The modes' rules and counts are
// the core's (core/wake_modes.h); the controls show what they come to.
class WakeControls {
 public:
  // Changes the core's state through `commands`.
  WakeControls(fmMain& main, SovaneCommands& commands);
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
  SovaneCommands& commands_;
};

}  // namespace kt::ui
