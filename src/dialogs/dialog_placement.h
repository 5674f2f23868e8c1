#pragma once

#include <cstdint>

#include "platform/dialog_window_api.h"

namespace kt {

// Where CentreDialog puts a dialog of `width` x `height` pixels, centred over `centre_to`
// (the calling form's rectangle, or the work area when there is none), on `monitor`: the
// monitor under `centre_to`, or the primary screen from (0, 0) when the system names none.
// The dialog stays right of the monitor's left and below its top edge, then inside its right
// edge and 18 pixels above its bottom edge, as dialogs always have; a dialog larger than the
// monitor thus hangs off its left or top, keeping its right part (where the picture chooser's
// preview is) on the monitor.
struct DialogPlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
DialogPlacement CentredPlacement(std::int32_t width,
                                 std::int32_t height,
                                 const DialogRect& centre_to,
                                 const DialogRect& monitor);

}  // namespace kt
