#pragma once

#include <optional>
#include <string_view>

// Xlib's Display, declared here so that this header brings in none of X's macros.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib chose the name.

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
int DisplayDpi(_XDisplay* display);

}  // namespace kt::gtk
