#pragma once

#include <X11/Xlib.h>

namespace kt::gtk {

// The pointing hand of the forms' buttons, made from the built-in "cursorHand" picture as a
// two-colour X cursor (black where the picture is dark, white elsewhere, clear where it is
// transparent) with its hot spot at the finger's tip, enlarged by whole steps at high
// scalings. None when the picture is missing.
Cursor CreateHandCursor(Display* display, Window window, double scale);

}  // namespace kt::gtk
