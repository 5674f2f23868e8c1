#pragma once

#include "platform/dialog_api.h"

namespace kt::gtk {

class GtkDialogWindows;

// The font dialog on GtkFontChooserDialog. Underline, strike-out and colour are not offered
// there; they come back as they went in.
DialogOutcome RunFontDialog(GtkDialogWindows& windows, FontRequest& request);

// Vertical dots per inch of the screen; 96 when there is no display.
int ScreenVerticalDpi();

}  // namespace kt::gtk
