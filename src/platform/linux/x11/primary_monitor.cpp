#include "platform/linux/x11/primary_monitor.h"

#include <X11/extensions/Xrandr.h>

namespace kt::gtk {

MonitorRect PrimaryMonitor(Display* display) {
  const int screen = DefaultScreen(display);
  MonitorRect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  int event_base = 0;
  int error_base = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base)) {
    return whole;
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
  if (monitors == nullptr) {
    return whole;
  }
  MonitorRect chosen = whole;
  bool have_first = false;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& monitor = monitors[i];
    if (monitor.width <= 0 || monitor.height <= 0) {
      continue;
    }
    const MonitorRect rect{monitor.x, monitor.y, monitor.width, monitor.height};
    if (monitor.primary) {
      chosen = rect;
      break;
    }
    if (!have_first) {
      chosen = rect;
      have_first = true;
    }
  }
  XRRFreeMonitors(monitors);
  return chosen;
}

}  // namespace kt::gtk
