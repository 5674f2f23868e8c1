#pragma once

#include <optional>
#include <vector>

#include "platform/linux/x11/x_connection.h"
#include "platform/window_system.h"

namespace kt::gtk {

// The monitors of the display's default screen as XRandR 1.5 lists them (RRGetMonitors), in
// device pixels of the screen, empty ones left out. No value on a server without XRandR 1.5 or
// when the request fails.
std::optional<std::vector<MonitorArea>> ReadMonitors(Display* display);

}  // namespace kt::gtk
