#pragma once

#include <string_view>

#include "platform/linux/x11/primary_monitor.h"
#include "platform/painter.h"

namespace kt::gtk {

// Where a form window's tooltip stands and how large it is, apart from the X window that shows
// it, so that every text's tip can be checked against the monitor it is shown on.

// The face and size a tooltip's text is set in, and the room around it in form pixels.
FontSpec ToolTipFont();
double ToolTipPadding();

struct ToolTipBox {
  int left = 0;    // device pixels, on the root window
  int top = 0;     // device pixels
  int width = 1;   // device pixels
  int height = 1;  // device pixels
};

// The tooltip for TEXT, measured as it is drawn, with the pointer's hot spot at (POINTER_X,
// POINTER_Y) device pixels: below the pointer, or above it near the monitor's bottom edge, and
// moved left so it ends at the monitor's right edge rather than beyond it, as desktop tooltips
// are. A tip wider than the monitor starts at its left edge.
ToolTipBox PlaceToolTip(TextMeasurer& measurer,
                        std::string_view text,
                        int pointer_x,
                        int pointer_y,
                        const MonitorRect& monitor,
                        double scale);

}  // namespace kt::gtk
