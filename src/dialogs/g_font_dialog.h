#pragma once

#include <cstdint>

#include "dialogs/dialog_font.h"
#include "platform/dialog_api.h"

namespace kt {

class CommonDialogCall;
class DialogEventSink;

// The font function of GCommonDialog: the caller's font in points goes to the dialog as a
// logical font in the screen's pixels, and the accepted font comes back into it.
class GFontDialog {
 public:
  explicit GFontDialog(CommonDialogCall& call) : call_(call) {}
  GFontDialog(const GFontDialog&) = delete;
  GFontDialog& operator=(const GFontDialog&) = delete;

  // `printer_dc` -1: the default printer's device when `flags` holds 2, else none.
  bool cdChooseFont(DialogFont& cur_font,
                    std::intptr_t printer_dc,
                    WindowHandle owner,
                    std::uint32_t& color,
                    std::int32_t min_size,
                    std::int32_t max_size,
                    std::uint32_t& flags,
                    bool hook,
                    DialogEventSink* event_sink);

 private:
  CommonDialogCall& call_;
};

}  // namespace kt
