#pragma once

#include "platform/win32/windows_headers.h"

namespace kt::win32 {

// The DPI functions of user32 that only Windows 10 1607 and 1703 brought
// (SetProcessDpiAwarenessContext, GetDpiForSystem, GetSystemMetricsForDpi), found by name at
// run time so that the program loads on every Windows 10 release; where one is missing, the
// older call that does its work stands in.

// Per-monitor aware (v2) where the system knows it, otherwise per-monitor aware through
// shcore, which every Windows 10 has. The manifest asks for the same; this covers a copy run
// without it.
void MakeProcessDpiAware();
// The system's resolution, 96 at 100 % scaling.
int SystemDpi();
// GetSystemMetrics at `dpi`; without the newer call, the system's value scaled from its DPI.
int SystemMetricForDpi(int metric, int dpi);

// The lookup behind them: the named function of user32, or null when this Windows lacks it.
// Defined in a file of its own, so that a test build can link one that finds nothing.
FARPROC LookUpNewerDpiFunction(const char* name);

}  // namespace kt::win32
