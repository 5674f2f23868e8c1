#include "platform/linux/x11/window_opacity.h"

#include <X11/Xatom.h>

namespace kt::gtk {

void WriteWindowOpacity(XConnection& connection, Window window, std::uint8_t alpha) {
  // The property scales 0 .. 255 to the whole 32-bit range.
  const long opacity = static_cast<long>(std::uint64_t{alpha} * 0xFFFFFFFFu / 255u);
  XChangeProperty(connection.display(), window, connection.atoms().net_wm_window_opacity,
                  XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&opacity), 1);
  connection.Flush();
}

}  // namespace kt::gtk
