#pragma once

#include <cstdint>
#include <optional>

#include "platform/dialog_api.h"

namespace kt::gtk {

class GtkDialogWindows;

// The colour dialog on GtkColorChooserDialog: the custom colours are its palette, and a
// request for the full dialog opens its editor.
DialogOutcome RunColorDialog(GtkDialogWindows& windows, ColorRequest& request);

// System colour `index` (0 to 15) as 0x00BBGGRR, in the classic Windows 10 values; 0 outside.
std::uint32_t SystemColorOf(int index);
// An OLE colour as plain 0x00BBGGRR: RGB values and the 16 system colours; nothing for the
// rest (palette indices, other system colours).
std::optional<std::uint32_t> TranslateOleColor(std::uint32_t ole_color);

}  // namespace kt::gtk
