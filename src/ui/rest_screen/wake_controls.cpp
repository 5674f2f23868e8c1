#include "ui/rest_screen/wake_controls.h"

#include "core/mdl_sovane.h"
#include "ui/rest_screen/fm_main.h"

namespace kt::ui {

namespace {

// A long postponement lasts this many short ones.
constexpr std::int32_t kLongDelayFactor = 3;
constexpr std::int32_t kLongUses = 1;
constexpr std::int32_t kShortUses = 3;
constexpr std::int32_t kSkipUses = 3;

}  // namespace

bool ModeAvailable(std::int32_t mode, const ModeUseCounts& uses, bool skip_used) {
  switch (mode) {
    case kModeLong:
      return uses[0] < kLongUses;
    case kModeShort:
      return uses[1] < kShortUses;
    case kModeSkip:
      return uses[2] < kSkipUses && !skip_used;
    default:
      return false;
  }
}

std::int32_t NextWakeMode(std::int32_t mode, const ModeUseCounts& uses, bool skip_used) {
  // The round after `mode`, up to the locked mode that closes it.
  std::array<std::int32_t, 3> candidates{};
  std::size_t count = 0;
  switch (mode) {
    case kModeLocked:
      candidates = {kModeShort, kModeLong, kModeSkip};
      count = 3;
      break;
    case kModeShort:
      candidates = {kModeLong, kModeSkip, 0};
      count = 2;
      break;
    case kModeLong:
      candidates = {kModeSkip, 0, 0};
      count = 1;
      break;
    default:
      break;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (ModeAvailable(candidates[i], uses, skip_used)) {
      return candidates[i];
    }
  }
  return kModeLocked;
}

std::int32_t ModeAfterUsedUp(const ModeUseCounts& uses, bool skip_used) {
  if (uses[1] < kShortUses) {
    return kModeShort;
  }
  if (uses[0] < kLongUses) {
    return kModeLong;
  }
  if (uses[2] >= kSkipUses && skip_used) {
    return kModeLocked;
  }
  return kModeSkip;
}

WakeControls::WakeControls(fmMain& main, const mdlSovane& core, SovaneCommands& commands)
    : main_(main), core_(core), commands_(commands) {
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
  if (!core_.CheckAuth()) {
    // The mark covers the tick, so the code cannot be confirmed again until it is gone.
    main_.imErr.SetVisible(true);
    return;
  }
  std::int32_t& mode = main_.WakeMode;
  ModeUseCounts& uses = main_.ModeUses;
  if (!ModeAvailable(mode, uses, main_.SkipUsed)) {
    // The alert beneath shows in the tick's place until tmrA brings the tick back.
    main_.imN.SetVisible(false);
    main_.tmrA.SetEnabled(true);
    return;
  }

  std::int32_t delay = 0;
  switch (mode) {
    case kModeSkip:
      main_.SkipUsed = true;
      uses[2] += 1;
      delay = 0;
      main_.imMode(kModeSkip).SetVisible(false);
      break;
    case kModeLong:
      delay = kLongDelayFactor * core_.DelayMinutes * kTicksPerMinute;
      uses[0] += 1;
      if (uses[0] >= kLongUses) {
        main_.imMode(kModeLong).SetVisible(false);
      }
      break;
    default:
      delay = core_.DelayMinutes * kTicksPerMinute;
      uses[1] += 1;
      if (uses[1] >= kShortUses) {
        main_.imMode(kModeShort).SetVisible(false);
      }
      break;
  }
  if (!main_.imMode(mode).Visible()) {
    mode = ModeAfterUsedUp(uses, main_.SkipUsed);
    main_.imMode(mode).SetVisible(true);
  }
  // The wake was granted and counted even when every mode is used up now and the screen has
  // moved to the locked mode: the rest ends all the same.
  commands_.Postpone(delay);
}

void WakeControls::imErr_Click() {
  main_.imErr.SetVisible(false);
}

void WakeControls::imMode_Click(std::int16_t /*index*/) {
  // Only the visible picture, imMode(WakeMode), can be clicked.
  main_.imErr.SetVisible(false);
  main_.imMode(main_.WakeMode).SetVisible(false);
  main_.WakeMode = NextWakeMode(main_.WakeMode, main_.ModeUses, main_.SkipUsed);
  main_.imMode(main_.WakeMode).SetVisible(true);
}

void WakeControls::tmrA_Timer() {
  main_.tmrA.SetEnabled(false);
  main_.imN.SetVisible(true);
}

}  // namespace kt::ui
