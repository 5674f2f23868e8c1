#include "platform/linux/x11/tool_tip_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/form_font.h"

namespace kt::gtk {

namespace {

constexpr double kPadding = 4;        // form pixels around the text
constexpr double kBelowPointer = 20;  // form pixels from the pointer's hot spot

}  // namespace

FontSpec ToolTipFont() {
  return {std::string(ui::kDefaultFontFace), ui::kDefaultFontPoints, false};
}

double ToolTipPadding() {
  return kPadding;
}

ToolTipBox PlaceToolTip(TextMeasurer& measurer,
                        std::string_view text,
                        int pointer_x,
                        int pointer_y,
                        const MonitorRect& monitor,
                        double scale) {
  const SizeF size = measurer.MeasureText(text, ToolTipFont());
  ToolTipBox box;
  box.width = static_cast<int>(std::ceil((size.width + 2 * kPadding) * scale));
  box.height = static_cast<int>(std::ceil((size.height + 2 * kPadding) * scale));
  box.left = std::clamp(pointer_x, monitor.left,
                        std::max(monitor.left, monitor.left + monitor.width - box.width));
  box.top = pointer_y + static_cast<int>(std::lround(kBelowPointer * scale));
  if (box.top + box.height > monitor.top + monitor.height) {
    box.top = std::max(monitor.top, pointer_y - box.height - 2);  // above the pointer
  }
  return box;
}

}  // namespace kt::gtk
