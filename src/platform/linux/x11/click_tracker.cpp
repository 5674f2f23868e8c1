#include "platform/linux/x11/click_tracker.h"

#include <cstdlib>

namespace kt::gtk {

ClickTracker::Press ClickTracker::OnPress(unsigned button, int x, int y, std::uint32_t time_ms) {
  if (last_first_press_ && last_first_press_->button == button &&
      // Server time wraps after 49 days; unsigned subtraction still gives the distance.
      time_ms - last_first_press_->time_ms <= kDoubleClickMilliseconds &&
      std::abs(x - last_first_press_->x) <= kDoubleClickDistance &&
      std::abs(y - last_first_press_->y) <= kDoubleClickDistance) {
    last_first_press_.reset();
    held_.reset();
    return Press::kDouble;
  }
  last_first_press_ = PressState{button, x, y, time_ms};
  held_ = last_first_press_;
  return Press::kFirst;
}

std::optional<ClickTracker::Click> ClickTracker::OnRelease(unsigned button) {
  if (!held_ || held_->button != button) {
    return std::nullopt;
  }
  const Click click{held_->button, held_->x, held_->y};
  held_.reset();
  return click;
}

void ClickTracker::Reset() {
  last_first_press_.reset();
  held_.reset();
}

}  // namespace kt::gtk
