#pragma once

#include <wayland-client.h>

#include <optional>

#include "platform/window_system.h"

namespace kt::gtk {

class WaylandConnection;
class XWindowSystem;

// XWayland's primary monitor (the first, where none is marked); no value when the layout
// cannot be read.
std::optional<MonitorArea> PrimaryMonitor(const XWindowSystem& x_windows);
// The compositor's output that lies where that monitor does; null when none is known, which
// leaves the choice to the compositor.
wl_output* PrimaryOutput(const XWindowSystem& x_windows, const WaylandConnection& connection);

}  // namespace kt::gtk
