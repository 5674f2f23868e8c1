#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string_view>

namespace kt::gtk {

// The display's scaling as desktops publish it for X programs: the "Xft.dpi" resource on the
// root window (set by the desktop's settings daemon or by `xrdb`). Forms are laid out at 96
// dpi and scaled by dpi / 96. Implements only the one global factor: X has no per-monitor
// scaling that Xlib programs can read, so every monitor gets the same factor.
inline constexpr int kBaseDpi = 96;

// The value of "Xft.dpi" in a resource database text (one "name:\tvalue" a line), if it holds
// a positive number.
std::optional<double> ParseXftDpi(std::string_view resources);

// The display's dpi, rounded to a whole number; 96 when nothing is published.
int DisplayDpi(Display* display);

}  // namespace kt::gtk
