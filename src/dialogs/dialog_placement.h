#pragma once

#include <cstdint>

#include "platform/dialog_window_api.h"

namespace kt {

// Where CentreDialog puts a dialog of `width` x `height` pixels, centred over `centre_to`
// (the calling form's rectangle, or the work area when there is none), on `monitor`: the
// monitor under `centre_to`, or the primary screen from (0, 0) when the system names none.
// The dialog stays on that monitor's left and top edge, and 18 pixels above its bottom edge
// as dialogs always have; then it is moved into `work_area` (the part of the monitor that
// panels leave free), with its left and top edge there when it is larger than the area, so
// that its caption and the start of its controls stay within reach.
struct DialogPlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
DialogPlacement CentredPlacement(std::int32_t width,
                                 std::int32_t height,
                                 const DialogRect& centre_to,
                                 const DialogRect& monitor,
                                 const DialogRect& work_area);

// `wanted` cut down to the room `area` gives in one direction (`area_extent` pixels); a
// dialog is never made larger than the monitor's work area.
std::int32_t FittedExtent(std::int32_t wanted, std::int32_t area_extent);

}  // namespace kt
