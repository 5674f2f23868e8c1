#include "core/mdl_sovane.h"

#include <utility>

#include "core/error.h"
#include "core/keyboard_hook.h"
#include "core/program_settings.h"
#include "core/rest_screen.h"
#include "platform/window_system.h"

namespace kt {

mdlSovane::mdlSovane(RestScreen& rest_screen,
                     ProductSettings& settings,
                     WindowSystem& windows,
                     SessionApi& session,
                     TimerApi& timers,
                     KeyboardHook* keyboard_hook)
    : rest_screen_(rest_screen),
      settings_(settings),
      windows_(windows),
      session_(session),
      keyboard_hook_(keyboard_hook),
      timers_(timers),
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

void mdlSovane::OnTick() {
  NapTick();
  // The hold on the keyboard catches up with what the tick changed, and retries a grab that
  // the system refused so far.
  if (keyboard_hook_ != nullptr) {
    keyboard_hook_->FollowFormState();
  }
  FollowHoldProblem();
}

std::int32_t mdlSovane::TicksThatCanWait() const {
  // The ticks of a hidden work period count and show nothing, up to the tick on which it runs
  // out; during a rest, those that leave the line where it is.
  if (CycleState == CycleState::kRest && rest_screen_.Shown()) {
    return RestTicksThatCanWait();
  }
  if (CycleState != CycleState::kWork || rest_screen_.Shown()) {
    return 0;
  }
  // Time away is not work: no tick of it needs the program awake.
  if (Away()) {
    return kNoTickDue;
  }
  const std::int32_t to_rest = TicksToRest();
  if (to_rest <= 1) {
    return 0;
  }
  if (!NoticeComes()) {
    return to_rest - 1;
  }
  // Up to the tick on which the notice comes, and then up to each tick that changes its
  // count: one wake-up a second while it shows.
  if (to_rest > NoticeTicks) {
    return to_rest - NoticeTicks - 1;
  }
  return (to_rest - 1) % kTicksPerSecond;
}

void mdlSovane::UpdateProgressStep() {
  ProgressStep = static_cast<float>(rest_screen_.ProgressTrackLength() / RestTicks);
}

void mdlSovane::SetWorkLength(std::int32_t minutes) {
  {
    TickSource::Change change(tmrNap_);
    BusyTicks = minutes * kTicksPerMinute;
  }
  WriteSetting(settings_, kBusyExpired, minutes * kSecondsPerMinute);
  NotifyStatus();
}

void mdlSovane::SetRestLength(std::int32_t minutes) {
  {
    TickSource::Change change(tmrNap_);
    RestTicks = minutes * kTicksPerMinute;
    UpdateProgressStep();
  }
  WriteSetting(settings_, kRestExpired, minutes * kSecondsPerMinute);
  NotifyStatus();
}

void mdlSovane::Postpone(std::int32_t ticks) {
  EaseHide(ticks, KeepLengths::kNo);
}

void mdlSovane::SetStoredDigit(std::size_t index, std::int32_t digit) {
  StoredCode.at(index) = digit;
  WakeCodeText.clear();
  for (const std::int32_t stored : StoredCode) {
    WakeCodeText += std::to_string(stored);
  }
  WriteSetting(settings_, kWakeCode, WakeCodeText);
}

std::int32_t mdlSovane::StepEnteredDigit(std::size_t index) {
  std::int32_t& digit = EnteredCode.at(index);
  digit = (digit + 1) % 3;
  return digit;
}

void mdlSovane::ClearEnteredCode() {
  EnteredCode = {-1, -1, -1};
}

void mdlSovane::SetPanelShown(bool shown) {
  PanelShown = shown;
  FollowNotice();
}

void mdlSovane::SetClipList(std::string_view list_text) {
  Clips.ClipListText = list_text;
  WriteSetting(settings_, kTavioClips, Clips.ClipListText);
}

std::string mdlSovane::StoredClipList() const {
  return ReadSetting(settings_, kTavioClips);
}

void mdlSovane::StoreProductTexts(std::string_view updated,
                                  std::string_view author,
                                  std::string_view website) {
  WriteSetting(settings_, kUpdated, updated);
  WriteSetting(settings_, kAuthor, author);
  WriteSetting(settings_, kWebsite, website);
}

void mdlSovane::ConnectShowPanel(std::function<void(bool)> show_panel) {
  ShowPanel = std::move(show_panel);
}

void mdlSovane::PrepareForVisibleTick() {
  if (idle_wanted_) {
    // A source that looks for idleness only now and then looks now, so that a person who left
    // since its last look gets no notice and no rest.
    presence_->LookNow();
    if (Away()) {
      return;
    }
  }
  // A stretch that ends with the notice's coming, not the rest's, prepares nothing: the
  // notice prepares the rest in its last second.
  if (CycleState == CycleState::kWork && TicksToRest() > TickSource::kPrepareTicks) {
    return;
  }
  PrepareRest();
}

void mdlSovane::PrepareRest() {
  // The work period runs out in a moment and the rest screen comes up. Its tip is laid out
  // now, on the hidden form, so that the form's off-screen paint brings its glyphs into the
  // caches too; EaseShow sets it again as the rest begins.
  rest_screen_.SetTips(TipsFor(WorkTimeText(BusyTicks)));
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
