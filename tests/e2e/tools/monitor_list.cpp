// Test tool for the Wine cases: prints each display monitor that EnumDisplayMonitors gives, one
// line each, as "WIDTHxHEIGHT+LEFT+TOP" followed by " primary" for the primary one, in the
// per-monitor-aware process's physical pixels. Exit status 0 when the enumeration succeeded.

#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    std::printf("%ldx%ld+%ld+%ld%s\n", r.right - r.left, r.bottom - r.top, r.left, r.top,
                (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? " primary" : "");
  }
  return TRUE;
}

}  // namespace

int wmain() {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  return EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0) ? 0 : 1;
}
