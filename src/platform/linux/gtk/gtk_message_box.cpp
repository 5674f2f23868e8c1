#include "platform/linux/gtk/gtk_message_box.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>
#include <utility>

#include "core/product.h"

namespace kt::gtk {

namespace {

// What an open box keeps until it is destroyed.
struct OpenBox {
  GdkWindow* owner = nullptr;
  std::function<void()> on_closed;
};

void DestroyOnResponse(GtkDialog* dialog, gint /*response*/, gpointer /*unused*/) {
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

void ForgetBox(gpointer data) {
  auto* box = static_cast<OpenBox*>(data);
  if (box->owner != nullptr) {
    g_object_unref(box->owner);
  }
  if (box->on_closed) {
    box->on_closed();
  }
  delete box;
}

}  // namespace

bool GtkMessageBox::EnsureGtk() {
  static bool ready = [] {
    // The foreign owner window exists on X only, also in a Wayland session (through XWayland).
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr) != 0;
  }();
  return ready;
}

bool GtkMessageBox::Show(std::string_view text, Window owner, std::function<void()> on_closed) {
  if (!EnsureGtk()) {
    return false;
  }
  const std::string message(text);
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                             GTK_BUTTONS_OK, "%s", message.c_str());
  const std::string title(kProgramTitle);
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_widget_realize(dialog);
  auto* box = new OpenBox{nullptr, std::move(on_closed)};
  if (owner != None) {
    box->owner = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), owner);
    if (box->owner != nullptr) {
      gdk_window_set_transient_for(gtk_widget_get_window(dialog), box->owner);
    }
  }
  // No loop of its own: the main loop keeps delivering the cycle's ticks and the signals
  // while the box is up, and OK (or closing it) destroys it from there.
  g_signal_connect(dialog, "response", G_CALLBACK(DestroyOnResponse), nullptr);
  g_object_set_data_full(G_OBJECT(dialog), "kt-open-box", box, ForgetBox);
  gtk_widget_show_all(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
  gdk_display_flush(gdk_display_get_default());
  return true;
}

}  // namespace kt::gtk
