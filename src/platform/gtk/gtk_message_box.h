#pragma once

#include <X11/Xlib.h>

#include <string_view>

namespace kt::gtk {

// Message boxes drawn by GTK 3, which is brought up only on the first one (the forms do not
// need it, and it costs memory all day once loaded).
// Implements: a modal GtkMessageDialog with the text, one OK button and the program's title,
// transient for the form's X window (through a foreign GDK window, since the form is no GTK
// window) and kept above, so it never opens under the full-screen rest screen. GDK is held
// to X11, where the foreign window lives. Without a display GTK can open, nothing shows.
class GtkMessageBox {
 public:
  // Shows the box and returns after OK (or after it was closed otherwise). `owner` is the X
  // window the box belongs to, None for none.
  static void Show(std::string_view text, Window owner);

  // Brings GTK up on first need; false when it cannot open the display.
  static bool EnsureGtk();
};

}  // namespace kt::gtk
