#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "platform/linux/x11/x_connection.h"

namespace kt::gtk {

// Writes a window's _NET_WM_WINDOW_OPACITY (alpha 0 .. 255), which a compositing manager reads.
// mutter 43 (GNOME) draws a window at full opacity when the property was already set as the
// window mapped, and honours it when it is written after the map; so every window that has an
// opacity writes it both before its map, for the compositors that read it then, and again on
// its MapNotify. Written then, mutter fades the window in straight to the wanted opacity: in
// its screen cast no frame shows the window more opaque than that. The request is flushed.
void WriteWindowOpacity(XConnection& connection, Window window, std::uint8_t alpha);

}  // namespace kt::gtk
