#include <cmath>
#include <string>

#include "core/mdl_sovane.h"
#include "core/program_settings.h"
#include "core/rest_screen.h"
#include "platform/text_catalogue.h"

namespace kt {

std::string WorkTimeText(std::int32_t busy_ticks) {
  const double seconds = std::nearbyint(static_cast<double>(busy_ticks) / kTicksPerSecond);
  if (seconds > 60) {
    const auto minutes = static_cast<unsigned long>(std::nearbyint(seconds / 60));
    return FillIn(TrPlural("%d分钟", "%d分钟", minutes), "%d", std::to_string(minutes));
  }
  const auto whole_seconds = static_cast<unsigned long>(seconds);
  return FillIn(TrPlural("%d秒钟", "%d秒钟", whole_seconds), "%d", std::to_string(whole_seconds));
}

void mdlSovane::EaseShow() {
  try {
    TickSource::Change change(tmrNap_);
    RestCount = 0;
    CycleState = CycleState::kRest;
    FollowNotice();
    if (PanelShown && ShowPanel) {
      ShowPanel(false);
    }
    rest_screen_.SetProgress(0);
    SetTips(WorkTimeText(BusyTicks));
    ClearEnteredCode();
    rest_screen_.ShowRest();
  } catch (const std::exception& failure) {
    ShowFailure("EaseShow", failure);
  }
  NotifyStatus();
}

std::string DemoTimeText() {
  return WorkTimeText(kDemoWorkSeconds * kTicksPerSecond);
}

std::string TipsFor(std::string_view timeText) {
  if (timeText == DemoTimeText()) {
    return std::string(Tr(mdlSovane::kDemoTips));
  }
  return FillIn(Tr("连续工作了%s，您休息一下吧～"), "%s", timeText);
}

void mdlSovane::SetTips(std::string_view timeText) {
  const bool demonstration = timeText == DemoTimeText();
  rest_screen_.SetTips(TipsFor(timeText));
  if (demonstration) {
    // A failed write only means that the next start shows the demonstration again.
    WriteSetting(settings_, kBusyExpired, kStandardWorkSeconds);
    WriteSetting(settings_, kRestExpired, kStandardRestSeconds);
  }
}

}  // namespace kt
