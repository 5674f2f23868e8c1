#pragma once

#include <X11/Xlib.h>

namespace kt::gtk {

// Writes the requests Xlib holds for the server, and nothing else. XFlush also reads the
// socket afterwards (two reads answered "try again" when nothing came), which in a rest's
// tick is a third of the system calls that the tick's paint makes; events are read anyway
// once poll finds the socket readable.
void SendRequests(Display* display);

}  // namespace kt::gtk
