#include "core/mdl_hook.h"

#include <utility>

namespace kt {

KeyDecision KeyFilter::FilterKeyEvent(const KeyEventRecord& record,
                                      bool rest_screen_without_panel) {
  const bool release = (record.flags & kKeyFlagRelease) != 0;
  const bool tracked = record.vk_code < passed_presses_.size();

  if (rest_screen_without_panel) {
    if (release && tracked && passed_presses_.test(record.vk_code)) {
      passed_presses_.reset(record.vk_code);
      return {.swallow = false, .open_panel = false};
    }
    return {.swallow = true, .open_panel = false};
  }

  if (tracked) {
    passed_presses_.set(record.vk_code, !release);
  }
  const bool alt = (record.flags & kKeyFlagAltDown) != 0;
  const bool plus = record.vk_code == kVkAdd || record.vk_code == kVkOemPlus;
  return {.swallow = false, .open_panel = alt && plus && release};
}

mdlHook::mdlHook(KeyboardHookApi& api,
                 FormWindow& window,
                 std::function<bool()> rest_screen_without_panel,
                 std::function<void()> open_panel)
    : api_(api),
      rest_screen_without_panel_(std::move(rest_screen_without_panel)),
      open_panel_(std::move(open_panel)),
      grab_(window) {}

bool mdlHook::RestScreenWithoutPanel() const {
  return rest_screen_without_panel_ && rest_screen_without_panel_();
}

void mdlHook::InstallKeyboardHook() {
  if (installed_) {
    api_.RemoveHook();
  }
  // A refused hook is not reported: the program then runs without the shortcut and without
  // holding keys in the hook.
  installed_ = api_.InstallHook(*this);
}

void mdlHook::RemoveKeyboardHook() {
  if (installed_) {
    api_.RemoveHook();
    installed_ = false;
  }
  grab_.Follow(false);
}

void mdlHook::FollowFormState() {
  grab_.Follow(WantsGrab());
}

bool mdlHook::WaitsForTheKeyboard() const {
  return !grab_.held() && WantsGrab();
}

KeyboardHoldProblem mdlHook::HoldProblem() const {
  if (!RestScreenWithoutPanel()) {
    return KeyboardHoldProblem::kNone;
  }
  if (!installed_) {
    // Neither the hook nor, where the hook only observes, a grab holds anything.
    return KeyboardHoldProblem::kHookNotInstalled;
  }
  if (api_.SwallowsKeys()) {
    return KeyboardHoldProblem::kNone;
  }
  return grab_.Problem();
}

bool mdlHook::WantsGrab() const {
  // A hook that swallows keys holds them itself; taking the focus for a grab would only
  // disturb the user's programs.
  return installed_ && !api_.SwallowsKeys() && RestScreenWithoutPanel();
}

KeyDecision mdlHook::OnKeyEvent(const KeyEventRecord& record) {
  return filter_.FilterKeyEvent(record, RestScreenWithoutPanel());
}

void mdlHook::OnPanelShortcut() {
  if (open_panel_) {
    open_panel_();
  }
}

}  // namespace kt
