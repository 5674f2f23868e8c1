#include <cmath>
#include <string>

#include "core/mdl_sovane.h"
#include "core/product_settings.h"
#include "ui/rest_screen/fm_main.h"

namespace kt {

std::string WorkTimeText(std::int32_t busy_ticks) {
  const double seconds = std::nearbyint(busy_ticks * 100.0 / 1000.0);
  if (seconds > 60) {
    return std::to_string(static_cast<long long>(std::nearbyint(seconds / 60))) + "分钟";
  }
  return std::to_string(static_cast<long long>(seconds)) + "秒钟";
}

void mdlSovane::EaseShow() {
  try {
    TickSource::Change change(tmrNap_);
    RestCount = 0;
    CycleState = 0;
    if (PanelShown && ShowPanel) {
      ShowPanel(false);
    }
    main_.lnHold.SetX2(0);
    main_.imErr.SetVisible(false);
    SetTips(WorkTimeText(BusyTicks));
    main_.form().Maximize();
    ShowOnTop(main_.form());
    main_.labTips.SetVisible(true);
    EnteredCode = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
      main_.imPwdNew2(i).SetPicture(main_.imZ.GetPicture());
    }
  } catch (const std::exception& failure) {
    ShowFailure("EaseShow", failure);
  }
}

std::string TipsFor(std::string_view timeText) {
  if (timeText == mdlSovane::kDemoTimeText) {
    return std::string(mdlSovane::kDemoTips);
  }
  return "连续工作了" + std::string(timeText) + "，您休息一下吧～";
}

void mdlSovane::SetTips(std::string_view timeText) {
  const bool demonstration = timeText == kDemoTimeText;
  main_.labTips.SetCaption(TipsFor(timeText));
  main_.PlaceTips();
  if (demonstration) {
    // A failed write only means that the next start shows the demonstration again.
    settings_.WriteNumber("BusyExpired", 2700);
    settings_.WriteNumber("RestExpired", 180);
  }
}

}  // namespace kt
