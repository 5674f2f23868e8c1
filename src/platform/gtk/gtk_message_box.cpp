#include "platform/gtk/gtk_message_box.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>

#include "core/product.h"

namespace kt::gtk {

bool GtkMessageBox::EnsureGtk() {
  static bool ready = [] {
    // The foreign owner window exists on X only, also in a Wayland session (through XWayland).
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr) != 0;
  }();
  return ready;
}

void GtkMessageBox::Show(std::string_view text, Window owner) {
  if (!EnsureGtk()) {
    return;
  }
  const std::string message(text);
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                             GTK_BUTTONS_OK, "%s", message.c_str());
  const std::string title(kProgramTitle);
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_widget_realize(dialog);
  GdkWindow* foreign = nullptr;
  if (owner != None) {
    foreign = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), owner);
    if (foreign != nullptr) {
      gdk_window_set_transient_for(gtk_widget_get_window(dialog), foreign);
    }
  }
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  if (foreign != nullptr) {
    g_object_unref(foreign);
  }
  // Let GDK tell the server the box is gone before the caller goes on.
  gdk_display_flush(gdk_display_get_default());
}

}  // namespace kt::gtk
