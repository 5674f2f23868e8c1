#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "platform/dialog_api.h"

namespace kt::gtk {

class GtkDialogWindows;

// The extended error of a dialog that could not start (no display).
inline constexpr std::uint32_t kCdErrInitialization = 2;

// False when there is no display to show dialogs on. GTK is initialised on the first call.
bool EnsureGtk();

// Before a dialog runs: realises it, makes it modal, transient for `owner` (one of the
// adapter's windows or an X window id) and kept above it.
void OwnDialog(GtkDialogWindows& windows, GtkWidget* dialog, WindowHandle owner);

// After a dialog is destroyed: lets GTK finish unmapping it before the call returns.
void FlushGtk();

}  // namespace kt::gtk
