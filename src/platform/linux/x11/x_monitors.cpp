#include "platform/linux/x11/x_monitors.h"

#include <X11/extensions/Xrandr.h>

namespace kt::gtk {

std::optional<std::vector<MonitorArea>> ReadMonitors(Display* display) {
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base) ||
      !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 5)) {
    return std::nullopt;
  }
  int count = 0;
  XRRMonitorInfo* monitors =
      XRRGetMonitors(display, RootWindow(display, DefaultScreen(display)), True, &count);
  if (monitors == nullptr) {
    return std::nullopt;
  }
  std::vector<MonitorArea> areas;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& monitor = monitors[i];
    if (monitor.width > 0 && monitor.height > 0) {
      areas.push_back({monitor.x, monitor.y, monitor.width, monitor.height, monitor.primary != 0});
    }
  }
  XRRFreeMonitors(monitors);
  return areas;
}

}  // namespace kt::gtk
