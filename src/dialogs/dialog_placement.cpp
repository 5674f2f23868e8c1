#include "dialogs/dialog_placement.h"

#include <algorithm>

namespace kt {

namespace {

// Dialogs end this far above the monitor's bottom edge.
constexpr std::int32_t kBottomGap = 18;

}  // namespace

DialogPlacement CentredPlacement(std::int32_t width,
                                 std::int32_t height,
                                 const DialogRect& centre_to,
                                 const DialogRect& monitor) {
  std::int32_t x = ((centre_to.right - centre_to.left) - width) / 2 + centre_to.left;
  std::int32_t y = ((centre_to.bottom - centre_to.top) - height) / 2 + centre_to.top;
  x = std::max(x, monitor.left);
  y = std::max(y, monitor.top);
  if (monitor.right < x + width) {
    x = monitor.right - width;
  }
  if (monitor.bottom - kBottomGap < y + height) {
    y = monitor.bottom - height - kBottomGap;
  }
  return {x, y};
}

}  // namespace kt
