#include "platform/linux/gtk/gtk_simple_dialog.h"

#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"

namespace kt::gtk {

namespace {

constexpr std::uintptr_t kIdOk = 1;
constexpr std::uintptr_t kIdCancel = 2;

void OnSimpleResponse(GtkDialog*, int response, gpointer data) {
  static_cast<SimpleDialogRun*>(data)->Hook(kWmCommand,
                                            response == GTK_RESPONSE_OK ? kIdOk : kIdCancel);
}

void OnSimpleDestroyed(GtkWidget*, gpointer data) {
  static_cast<SimpleDialogRun*>(data)->Hook(kWmDestroy);
}

// Initialised once on the screen, when its size is known.
gboolean OnSimpleMapped(GtkWidget*, GdkEvent*, gpointer data) {
  auto& run = *static_cast<SimpleDialogRun*>(data);
  if (!run.init_sent) {
    run.init_sent = true;
    run.Hook(kWmInitDialog);
  }
  return FALSE;
}

}  // namespace

bool RunSimpleDialog(GtkDialogWindows& windows,
                     SimpleDialogRun& run,
                     WindowHandle owner,
                     bool keep_alive) {
  windows.Adopt(run.dialog);
  // Enter means OK, as in the Windows dialogs.
  gtk_dialog_set_default_response(GTK_DIALOG(run.dialog), GTK_RESPONSE_OK);
  g_signal_connect(run.dialog, "response", G_CALLBACK(OnSimpleResponse), &run);
  g_signal_connect(run.dialog, "destroy", G_CALLBACK(OnSimpleDestroyed), &run);
  g_signal_connect_after(run.dialog, "map-event", G_CALLBACK(OnSimpleMapped), &run);
  OwnDialog(windows, run.dialog, owner);
  const int response = windows.RunModal(run.dialog);
  if (!keep_alive) {
    gtk_widget_destroy(run.dialog);
    FlushGtk();
  }
  return response == GTK_RESPONSE_OK;
}

}  // namespace kt::gtk
