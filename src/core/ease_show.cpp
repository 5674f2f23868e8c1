#include <cmath>
#include <string>

#include "core/mdl_sovane.h"
#include "core/program_settings.h"
#include "core/rest_screen.h"

namespace kt {

std::string WorkTimeText(std::int32_t busy_ticks) {
  const double seconds = std::nearbyint(static_cast<double>(busy_ticks) / kTicksPerSecond);
  if (seconds > 60) {
    return std::to_string(static_cast<long long>(std::nearbyint(seconds / 60))) + "分钟";
  }
  return std::to_string(static_cast<long long>(seconds)) + "秒钟";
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

std::string TipsFor(std::string_view timeText) {
  if (timeText == mdlSovane::kDemoTimeText) {
    return std::string(mdlSovane::kDemoTips);
  }
  return "连续工作了" + std::string(timeText) + "，您休息一下吧～";
}

void mdlSovane::SetTips(std::string_view timeText) {
  const bool demonstration = timeText == kDemoTimeText;
  rest_screen_.SetTips(TipsFor(timeText));
  if (demonstration) {
    // A failed write only means that the next start shows the demonstration again.
    WriteSetting(settings_, kBusyExpired, kStandardWorkSeconds);
    WriteSetting(settings_, kRestExpired, kStandardRestSeconds);
  }
}

}  // namespace kt
