#pragma once

#include <X11/Xlib.h>

namespace kt::gtk {

struct MonitorRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The primary monitor in device pixels: XRandR's primary monitor, else its first monitor,
// else the whole of screen 0 (a server without XRandR, or Xvfb with one screen).
MonitorRect PrimaryMonitor(Display* display);

}  // namespace kt::gtk
