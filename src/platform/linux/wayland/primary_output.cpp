/*
 * Finds the Wayland output for XWayland's primary monitor: the monitor's top-left corner is taken
 * from X's list and looked up among the connection's outputs.
 */
#include "platform/linux/wayland/primary_output.h"

#include <vector>

#include "platform/linux/wayland/wayland_connection.h"
#include "platform/linux/x11/x_window_system.h"

namespace kt::gtk {

std::optional<MonitorArea> PrimaryMonitor(const XWindowSystem& x_windows) {
  const std::optional<std::vector<MonitorArea>> monitors = x_windows.Monitors();
  if (!monitors || monitors->empty()) {
    return std::nullopt;
  }
  for (const MonitorArea& monitor : *monitors) {
    // With several monitors marked, the first of them wins.
    if (monitor.primary) {
      return monitor;
    }
  }
  return monitors->front();
}

wl_output* PrimaryOutput(const XWindowSystem& x_windows, const WaylandConnection& connection) {
  const std::optional<MonitorArea> primary = PrimaryMonitor(x_windows);
  // An unreadable or empty monitor list gives null without a search.
  return primary ? connection.OutputAt(primary->left, primary->top) : nullptr;
}

}  // namespace kt::gtk
