#include "dialogs/dialog_placement.h"

#include <algorithm>

namespace kt {

namespace {

// Dialogs end this far above the monitor's bottom edge.
constexpr std::int32_t kBottomGap = 18;

// Moves [start, start + extent) into [low, high); the low edge wins when it does not fit.
std::int32_t KeptInside(std::int32_t start,
                        std::int32_t extent,
                        std::int32_t low,
                        std::int32_t high) {
  return std::max(std::min(start, high - extent), low);
}

}  // namespace

DialogPlacement CentredPlacement(std::int32_t width,
                                 std::int32_t height,
                                 const DialogRect& centre_to,
                                 const DialogRect& monitor,
                                 const DialogRect& work_area) {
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
  // A work area is part of its monitor; a system that reports more is not followed off it.
  const DialogRect area{
      std::max(work_area.left, monitor.left), std::max(work_area.top, monitor.top),
      std::min(work_area.right, monitor.right), std::min(work_area.bottom, monitor.bottom)};
  return {KeptInside(x, width, area.left, area.right),
          KeptInside(y, height, area.top, area.bottom)};
}

std::int32_t FittedExtent(std::int32_t wanted, std::int32_t area_extent) {
  return area_extent > 0 ? std::min(wanted, area_extent) : wanted;
}

}  // namespace kt
