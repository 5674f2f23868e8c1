#pragma once

namespace kt::gtk {

// Whether the desktop session is a Wayland one ($WAYLAND_DISPLAY set, or $XDG_SESSION_TYPE
// "wayland"), where X11 programs run through XWayland and see only each other's keys.
bool IsWaylandSession();

}  // namespace kt::gtk
