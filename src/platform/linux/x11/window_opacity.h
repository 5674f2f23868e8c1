#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <cstdint>

#include "platform/linux/x11/x_connection.h"

namespace kt::gtk {

// Writes a window's _NET_WM_WINDOW_OPACITY (alpha 0 .. 255), which a compositing manager reads;
// the request is left in the connection's queue.
void WriteWindowOpacity(XConnection& connection, Window window, std::uint8_t alpha);

// Writes a window's opacity again after each map, for mutter 43 (GNOME): it draws a window at
// full opacity when the property was already set as the window mapped, and honours a value
// written once XWayland's surface for the window has reached it, a moment after the map that
// no X client can see (for a full-screen window that takes the focus, the write on MapNotify
// came too early in 4 maps of 9). So the value is written on MapNotify and again 50, 150, 350,
// 750 and 1550 ms later. mutter shows the window within a few frames, fading a normal one in
// over about 250 ms, and no frame of its screen cast showed the window more opaque than
// wanted. Other compositors read the same value again and show no change.
class MapOpacityWriter {
 public:
  explicit MapOpacityWriter(XConnection& connection) : connection_(connection) {}
  MapOpacityWriter(const MapOpacityWriter&) = delete;
  MapOpacityWriter& operator=(const MapOpacityWriter&) = delete;
  ~MapOpacityWriter() { Stop(); }

  // On the window's MapNotify. Each write is flushed.
  void Mapped(Window window, std::uint8_t alpha);
  // The opacity changed meanwhile; the writes still due take the new value.
  void Change(std::uint8_t alpha) { alpha_ = alpha; }
  // On the unmap, or before the window goes.
  void Stop();

 private:
  static gboolean OnDue(gpointer self);

  XConnection& connection_;
  Window window_ = None;
  std::uint8_t alpha_ = 255;
  unsigned next_delay_ms_ = 0;
  guint timer_ = 0;
};

}  // namespace kt::gtk
