#include "platform/linux/wayland/wayland_session.h"

#include <cstdlib>
#include <cstring>

namespace kt::gtk {

bool IsWaylandSession() {
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const char* session_type = std::getenv("XDG_SESSION_TYPE");
  return (wayland_display != nullptr && *wayland_display != '\0') ||
         (session_type != nullptr && std::strcmp(session_type, "wayland") == 0);
}

}  // namespace kt::gtk
