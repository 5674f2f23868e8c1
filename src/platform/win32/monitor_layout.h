#pragma once

#include "platform/win32/windows_headers.h"

#include <optional>
#include <vector>

#include "platform/window_system.h"

namespace kt::win32 {

// The display monitors as EnumDisplayMonitors lists them, each with its rcMonitor in physical
// pixels of the virtual screen: the program is per-monitor aware (its manifest), so a monitor
// at 150 % is given at its own size, not one scaled to the primary's. Empty ones are left out;
// no value when the enumeration fails.
std::optional<std::vector<MonitorArea>> ReadMonitors();

}  // namespace kt::win32
