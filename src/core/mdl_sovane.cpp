#include "core/mdl_sovane.h"

#include "core/error.h"
#include "core/keyboard_hook.h"
#include "platform/window_system.h"
#include "ui/rest_screen/fm_main.h"
#include "ui/toolkit/form.h"

namespace kt {

mdlSovane::mdlSovane(ui::fmMain& main,
                     ProductSettings& settings,
                     WindowSystem& windows,
                     SessionApi& session,
                     TimerApi& timers,
                     KeyboardHook* keyboard_hook)
    : main_(main),
      settings_(settings),
      windows_(windows),
      session_(session),
      keyboard_hook_(keyboard_hook),
      tmrNap_(timers, *this) {}

void mdlSovane::AppLeave() {
  try {
    if (keyboard_hook_ != nullptr) {
      keyboard_hook_->RemoveKeyboardHook();
    }
  } catch (const std::exception&) {
    // Leaving goes on whatever fails.
  }
}

void mdlSovane::ShowOnTop(ui::Form& form) {
  form.Show();
  form.SetTopmost();
}

void mdlSovane::OnTick() {
  NapTick();
  // The hold on the keyboard catches up with what the tick changed, and retries a grab that
  // the system refused so far.
  if (keyboard_hook_ != nullptr) {
    keyboard_hook_->FollowFormState();
  }
}

std::int32_t mdlSovane::TicksThatCanWait() const {
  // Only ticks of a hidden work period can wait: they count and show nothing, up to the tick
  // on which the work period runs out.
  if (CycleState != 1 || main_.form().Visible()) {
    return 0;
  }
  return BusyTicks > BusyCount ? BusyTicks - BusyCount : 0;
}

void mdlSovane::PrepareForVisibleTick() {
  // The work period runs out in a moment and the rest screen comes up. Its tip is laid out
  // now, on the hidden form, so that the form's off-screen paint brings its glyphs into the
  // caches too; EaseShow sets it again as the rest begins.
  main_.labTips.SetCaption(TipsFor(WorkTimeText(BusyTicks)));
  main_.PlaceTips();
  windows_.PrepareToShow();
}

void mdlSovane::ShowFailure(std::string_view routine, const std::exception& failure) {
  if (const auto* error = dynamic_cast<const Error*>(&failure)) {
    windows_.ShowMessageBox(FailureMessage(routine, *error));
  } else {
    windows_.ShowMessageBox(
        FailureMessage(routine, Error(kInternalErrorNumber, "mdlSovane", failure.what())));
  }
}

}  // namespace kt
