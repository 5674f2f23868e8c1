#pragma once

#include <string_view>

namespace kt::gtk {

// What GNOME's compositor says about keyboard grabs by X11 programs, read through GSettings:
// whether its settings keep a grab by the program of WM_CLASS `window_class` from holding the
// keyboard (xwayland-allow-grabs off, or the program denied in xwayland-grab-access-rules).
// False where it cannot tell: the schema is not installed, or the settings are only GLib's
// defaults in memory because no settings backend is there.
bool MutterRefusesGrabs(std::string_view window_class);

}  // namespace kt::gtk
