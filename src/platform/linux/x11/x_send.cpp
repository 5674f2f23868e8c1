#include "platform/linux/x11/x_send.h"

// Xlib's internal header: _XSend and the display lock are part of libX11's interface for
// extension libraries, whose request macros call _XSend themselves.
#include <X11/Xlibint.h>

namespace kt::gtk {

void SendRequests(Display* display) {
  LockDisplay(display);
  _XSend(display, nullptr, 0);
  UnlockDisplay(display);
}

}  // namespace kt::gtk
