// Shows one common dialog through cCommonDialog on GTK, with the hook and a preview frame,
// and prints its events and results for the end-to-end tests.

#include <X11/Xlib.h>
#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/linux/gtk/drawing_area_frame.h"
#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"
#include "platform/linux/gtk/gtk_dialogs.h"
#include "platform/linux/gtk/heap_memory.h"
#include "tests/dialogs/demo_options.h"

int main(int argc, char** argv) {
  const kt::demo::Options options = kt::demo::ParseOptions(argc, argv);
  if (!kt::gtk::EnsureGtk()) {
    kt::demo::Say("error no display");
    return 1;
  }
  // The owner stands for a form of the program: a plain X window.
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 40, 900, 640, 0,
                                           0, WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, owner, "dialog demo owner");
  XMapWindow(display, owner);
  XSync(display, False);

  kt::gtk::GtkDialogWindows windows;
  kt::gtk::GtkDialogs dialogs(windows);
  kt::gtk::HeapMemory memory;
  kt::gtk::DrawingAreaFrame frame(
      windows,
      [](cairo_t* cairo, int width, int height) {
        cairo_set_source_rgb(cairo, 0.2, 0.4, 0.9);
        cairo_paint(cairo);
        cairo_set_source_rgb(cairo, 1, 1, 1);
        cairo_rectangle(cairo, 4.5, 4.5, width - 9, height - 9);
        cairo_stroke(cairo);
      },
      [](int x, int y) {
        kt::demo::Say("frame-click " + std::to_string(x) + " " + std::to_string(y));
      });
  kt::cCommonDialog dialog(dialogs, windows, memory);
  if (options.frame) {
    dialog.SetPreviewFrame(&frame);
  }
  const int status = kt::demo::RunDemo(dialog, options, static_cast<kt::WindowHandle>(owner));
  kt::demo::Say("frame-home " + std::to_string(frame.home_left_twips()) + " " +
                std::to_string(frame.home_top_twips()));
  XDestroyWindow(display, owner);
  XSync(display, False);
  return status;
}
