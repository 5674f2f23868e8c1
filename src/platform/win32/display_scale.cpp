/*
 * Finds the primary monitor and reads its rectangle and resolution, with a system-wide value to
 * fall back on when the monitor's own cannot be had.
 */
#include "platform/win32/display_scale.h"

#include <shellscalingapi.h>

#include "platform/win32/dpi_functions.h"

namespace kt::win32 {

HMONITOR PrimaryMonitor() {
  return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

RECT PrimaryMonitorRect() {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(PrimaryMonitor(), &info)) {
    // The origin is 0, 0 because the primary monitor holds the desktop's origin.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return info.rcMonitor;
}

int PrimaryMonitorDpi() {
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  if (SUCCEEDED(GetDpiForMonitor(PrimaryMonitor(), MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) &&
      dpi_x > 0) {
    return static_cast<int>(dpi_x);
  }
  return SystemDpi();
}

}  // namespace kt::win32
