#include "core/mdl_hook.h"

#include <utility>

#include "ui/rest_screen/fm_main.h"
#include "ui/toolkit/element.h"
#include "ui/toolkit/form.h"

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

mdlHook::mdlHook(KeyboardHookApi& api, ui::fmMain& main, std::function<void()> open_panel)
    : api_(api), main_(main), open_panel_(std::move(open_panel)), grab_(main.form().Window()) {}

bool mdlHook::RestScreenWithoutPanel() const {
  const ui::Form& form = main_.form();
  if (!form.Visible()) {
    return false;
  }
  const ui::Element* panel = form.Find("cfPanel");
  return panel == nullptr || !panel->Visible();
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
  grab_.Follow(installed_ && RestScreenWithoutPanel());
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
