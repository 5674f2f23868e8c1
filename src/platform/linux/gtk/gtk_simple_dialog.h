#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "platform/dialog_api.h"

namespace kt::gtk {

class GtkDialogWindows;

// A dialog other than a file dialog while it is up: it answers GTK_RESPONSE_OK when the user
// accepts, and a hooked one tells its hook when it initialises, is answered and goes.
struct SimpleDialogRun {
  HookProcedure hook;
  GtkWidget* dialog = nullptr;
  bool init_sent = false;

  void Hook(std::uint32_t message, std::uintptr_t wparam = 0) const {
    if (!hook) {
      return;
    }
    HookMessage m;
    m.dialog = reinterpret_cast<WindowHandle>(dialog);
    m.message = message;
    m.wparam = wparam;
    hook(m);
  }
};

// Shows the run's dialog, owned by `owner`, until it is answered; true when the user
// accepted. With `keep_alive` the dialog is left for the caller to read and destroy.
bool RunSimpleDialog(GtkDialogWindows& windows,
                     SimpleDialogRun& run,
                     WindowHandle owner,
                     bool keep_alive);

}  // namespace kt::gtk
