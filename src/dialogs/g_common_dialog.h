#pragma once

#include <cstdint>

#include "dialogs/common_dialog_call.h"
#include "dialogs/g_color_dialog.h"
#include "dialogs/g_file_dialog.h"
#include "dialogs/g_font_dialog.h"
#include "dialogs/g_print_dialog.h"
#include "platform/dialog_api.h"
#include "platform/dialog_window_api.h"

namespace kt {

// GCommonDialog: each common dialog as one function, grouped by the kind of dialog. The
// kinds share the outcome of the last call, read here as APIReturn and ExtendedError, and
// the hook through which a hooked dialog reaches its event sink.
class GCommonDialog {
 public:
  GCommonDialog(DialogApi& dialogs, DialogWindowApi& windows);
  GCommonDialog(const GCommonDialog&) = delete;
  GCommonDialog& operator=(const GCommonDialog&) = delete;

  std::int32_t APIReturn() const { return call_.APIReturn(); }
  std::uint32_t ExtendedError() const { return call_.ExtendedError(); }

  GFileDialog& files() { return files_; }
  GColorDialog& colors() { return colors_; }
  GFontDialog& fonts() { return fonts_; }
  GPrintDialog& printing() { return printing_; }

 private:
  CommonDialogCall call_;
  GFileDialog files_{call_};
  GColorDialog colors_{call_};
  GFontDialog fonts_{call_};
  GPrintDialog printing_{call_};
};

}  // namespace kt
