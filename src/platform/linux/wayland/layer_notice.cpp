#include "platform/linux/wayland/layer_notice.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/linux/wayland/primary_output.h"
#include "platform/linux/x11/x_window_system.h"

namespace kt::gtk {

LayerNotice::LayerNotice(XWindowSystem& x_windows,
                         WaylandConnection& connection,
                         FormWindowEvents& events)
    : x_windows_(x_windows),
      connection_(connection),
      surface_(connection, x_windows.text(), x_windows.scale(), events) {}

void LayerNotice::Show() {
  if (shown_) {
    return;
  }
  shown_ = true;
  // The form places itself from the primary monitor's bottom-right corner; the surface keeps
  // the same distances from that corner of the output that lies where the monitor does.
  const double scale = x_windows_.scale();
  const auto width = static_cast<int>(std::lround(bounds_.width * scale));
  const auto height = static_cast<int>(std::lround(bounds_.height * scale));
  int right = 0;
  int bottom = 0;
  if (const std::optional<MonitorArea> primary = PrimaryMonitor(x_windows_)) {
    right = std::max(
        0, primary->left + primary->width - static_cast<int>(std::lround(bounds_.Right() * scale)));
    bottom = std::max(0, primary->top + primary->height -
                             static_cast<int>(std::lround(bounds_.Bottom() * scale)));
  }
  surface_.SetOutput(PrimaryOutput(x_windows_, connection_));
  surface_.PlaceInCorner(width, height, right, bottom);
  surface_.Map();
}

void LayerNotice::Hide() {
  if (!shown_) {
    return;
  }
  shown_ = false;
  surface_.Unmap();
}

}  // namespace kt::gtk
