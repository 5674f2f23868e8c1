#include "core/hold_problem.h"
#include "core/keyboard_hook.h"
#include "core/mdl_sovane.h"
#include "core/rest_screen.h"

namespace kt {

bool mdlSovane::NoticeComes() const {
  return NoticeTicks > 0 && BusyTicks - work_start_count_ > NoticeTicks && !PersonAway();
}

void mdlSovane::FollowNotice() {
  const std::int32_t to_rest = TicksToRest();
  const bool wanted = CycleState == CycleState::kWork && !PanelShown && !rest_screen_.Shown() &&
                      NoticeComes() && to_rest > 0 && to_rest <= NoticeTicks;
  if (wanted) {
    const auto seconds = static_cast<std::int32_t>(WholeSecondsOf(to_rest));
    if (seconds != notice_seconds_) {
      notice_seconds_ = seconds;
      rest_screen_.ShowNotice(seconds);
    }
    // The ticks of a notice wait no more than to its next count, too few for the tick
    // source to prepare the rest: it is prepared here, as long before the rest as there.
    if (to_rest == TickSource::kPrepareTicks) {
      PrepareRest();
    }
  } else if (notice_seconds_ != 0) {
    notice_seconds_ = 0;
    rest_screen_.HideNotice();
  }
}

void mdlSovane::FollowHoldProblem() {
  KeyboardHoldProblem problem = KeyboardHoldProblem::kNone;
  if (keyboard_hook_ != nullptr && CycleState == CycleState::kRest && rest_screen_.Shown() &&
      !PanelShown && RestCount >= kHoldCheckTicks) {
    problem = keyboard_hook_->HoldProblem();
  }
  std::string line = HoldProblemLine(problem);
  if (line == hold_line_) {
    return;
  }
  hold_line_ = std::move(line);
  rest_screen_.SetHoldProblem(hold_line_);
  if (!hold_line_.empty() && ReportProblem) {
    ReportProblem(HoldProblemReport(problem));
  }
}

CycleStatus mdlSovane::CurrentStatus() {
  tmrNap_.CatchUp();
  // A period ends on the tick after its last counted one; that tick is left out, so that a
  // work period of 45 minutes reads 45:00 when it begins, and a second is still left on it.
  const auto seconds_of = [](std::int32_t ticks_to_end) {
    return WholeSecondsOf(ticks_to_end > 1 ? ticks_to_end - 1 : 1);
  };
  if (PersonAway()) {
    return {StatusKind::kAway, 0};
  }
  if (CycleState == CycleState::kRest) {
    return {StatusKind::kRest, seconds_of(RestTicks + 1 - RestCount)};
  }
  return {StatusKind::kWork, seconds_of(TicksToRest())};
}

void mdlSovane::NotifyStatus() {
  // The cycle's state may have changed with the status: a rest began or ended.
  FollowIdleWanted();
  if (StatusChanged) {
    StatusChanged();
  }
}

}  // namespace kt
