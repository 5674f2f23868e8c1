#include "ui/rest_screen/wake_controls.h"

#include "core/sovane_commands.h"
#include "ui/rest_screen/fm_main.h"

namespace kt::ui {

WakeControls::WakeControls(fmMain& main, SovaneCommands& commands)
    : main_(main), commands_(commands) {
  main_.imPwdNew2.SetOnClick([this](std::int16_t index) { imPwdNew2_Click(index); });
  main_.imN.on_click = [this] { imN_Click(); };
  main_.imErr.on_click = [this] { imErr_Click(); };
  main_.imMode.SetOnClick([this](std::int16_t index) { imMode_Click(index); });
  main_.tmrA.on_tick = [this] { tmrA_Timer(); };
}

void WakeControls::imPwdNew2_Click(std::int16_t index) {
  if (main_.imErr.Visible()) {
    main_.imErr.SetVisible(false);
  }
  Image& cell = main_.imPwdNew2(index);
  const std::int32_t digit = commands_.StepEnteredDigit(static_cast<std::size_t>(index));
  cell.SetPicture(main_.imPWD(digit).GetPicture());
}

void WakeControls::imN_Click() {
  switch (commands_.ConfirmWake()) {
    case WakeResult::kWrongCode:
      // The mark covers the tick, so the code cannot be confirmed again until it is gone.
      main_.imErr.SetVisible(true);
      return;
    case WakeResult::kNotAvailable:
      // The alert beneath shows in the tick's place until tmrA brings the tick back.
      main_.imN.SetVisible(false);
      main_.tmrA.SetEnabled(true);
      return;
    case WakeResult::kGranted:
      return;
  }
}

void WakeControls::imErr_Click() {
  main_.imErr.SetVisible(false);
}

void WakeControls::imMode_Click(std::int16_t /*index*/) {
  // Only the visible picture, the mode in force, can be clicked.
  main_.imErr.SetVisible(false);
  commands_.StepWakeMode();
}

void WakeControls::tmrA_Timer() {
  main_.tmrA.SetEnabled(false);
  main_.imN.SetVisible(true);
}

}  // namespace kt::ui
