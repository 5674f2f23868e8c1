#include "platform/linux/gtk/gtk_dialog_support.h"

#include <gdk/gdkx.h>

#include "platform/linux/gtk/gtk_dialog_windows.h"

namespace kt::gtk {

bool EnsureGtk() {
  // Safe to call again: it answers at once once GTK is up, and retries after a failure.
  return gtk_init_check(nullptr, nullptr) != FALSE;
}

void OwnDialog(GtkDialogWindows& windows, GtkWidget* dialog, WindowHandle owner) {
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  if (GtkWidget* widget = windows.WidgetOf(owner); widget != nullptr && GTK_IS_WINDOW(widget)) {
    gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(widget));
    gtk_widget_realize(dialog);
    return;
  }
  gtk_widget_realize(dialog);
  GdkDisplay* display = gdk_display_get_default();
  if (owner <= 0 || display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
    return;
  }
  // The program's forms are plain X windows: own the dialog through a foreign GDK window.
  GdkWindow* foreign = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(owner));
  if (foreign == nullptr) {
    return;
  }
  gdk_window_set_transient_for(gtk_widget_get_window(dialog), foreign);
  g_object_set_data_full(G_OBJECT(dialog), "kt-owner", foreign, g_object_unref);
}

void FlushGtk() {
  while (gtk_events_pending()) {
    gtk_main_iteration_do(FALSE);
  }
}

}  // namespace kt::gtk
