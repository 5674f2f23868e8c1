/*
 * Collects the monitors' rectangles by having the system call AddMonitor for each, with the result
 * vector passed through the LPARAM.
 */
#include "platform/win32/monitor_layout.h"

namespace kt::win32 {

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& areas = *reinterpret_cast<std::vector<MonitorArea>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& rect = info.rcMonitor;
    if (rect.right > rect.left && rect.bottom > rect.top) {
      areas.push_back({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                       (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
  }
  // Going on after a monitor that could not be read keeps the others; FALSE would end the
  // enumeration and leave ReadMonitors without a value.
  return TRUE;
}

}  // namespace

std::optional<std::vector<MonitorArea>> ReadMonitors() {
  std::vector<MonitorArea> areas;
  if (!EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&areas))) {
    return std::nullopt;
  }
  return areas;
}

}  // namespace kt::win32
