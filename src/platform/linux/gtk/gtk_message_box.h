#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string_view>

namespace kt::gtk {

// Message boxes drawn by GTK 3, which is brought up only on the first one (the forms do not
// need it, and it costs memory all day once loaded).
// Implements: a GtkMessageDialog with the text, one OK button and the program's title,
// transient for the form's X window (through a foreign GDK window, since the form is no GTK
// window) and kept above, so it never opens under the full-screen rest screen. GDK is held
// to X11, where the foreign window lives. Without a display GTK can open, nothing shows.
class GtkMessageBox {
 public:
  // Shows the box and returns at once; the box stays up until OK (or until it is closed
  // otherwise), and `on_closed` runs then. `owner` is the X window the box belongs to, None
  // for none. False when no box could be shown (`on_closed` is not called then).
  static bool Show(std::string_view text, Window owner, std::function<void()> on_closed);

  // Brings GTK up on first need; false when it cannot open the display.
  static bool EnsureGtk();
};

}  // namespace kt::gtk
