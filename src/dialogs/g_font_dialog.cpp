#include "dialogs/g_font_dialog.h"

#include <cmath>

#include "dialogs/common_dialog_call.h"

namespace kt {

namespace {

// Font flags.
constexpr std::uint32_t kCfScreenFonts = 1;
constexpr std::uint32_t kCfPrinterFonts = 2;
constexpr std::uint32_t kCfEnableHook = 8;
constexpr std::uint32_t kCfEnableTemplate = 16;
constexpr std::uint32_t kCfInitToLogFontStruct = 64;
constexpr std::uint32_t kCfEffects = 256;
constexpr std::uint32_t kCfApply = 512;
constexpr std::uint32_t kCfLimitSize = 8192;
constexpr std::uint32_t kBoldFontType = 256;

}  // namespace

bool GFontDialog::cdChooseFont(DialogFont& cur_font,
                               std::intptr_t printer_dc,
                               WindowHandle owner,
                               std::uint32_t& color,
                               std::int32_t min_size,
                               std::int32_t max_size,
                               std::uint32_t& flags,
                               bool hook,
                               DialogEventSink* event_sink) {
  call_.ResetOutcome();
  FontRequest request;
  request.owner = OwnerOrNone(owner);
  const double twips_per_pixel = 1440.0 / static_cast<double>(call_.dialogs().VerticalDpi());
  request.font.height =
      -static_cast<std::int32_t>(std::lround(cur_font.size * 20.0 / twips_per_pixel));
  request.font.weight = cur_font.weight != 0 ? cur_font.weight : (cur_font.bold ? 700 : 400);
  request.font.italic = cur_font.italic;
  request.font.underline = cur_font.underline;
  request.font.strike_out = cur_font.strikethru;
  request.font.face_name = cur_font.name;
  request.point_size_tenths = static_cast<std::int32_t>(std::lround(cur_font.size * 10.0));
  request.color = color;
  request.min_size = min_size;
  request.max_size = max_size;

  std::uint32_t sent = flags;
  if (printer_dc != -1) {
    request.printer_dc = printer_dc;
    sent |= kCfPrinterFonts;
  } else if ((flags & kCfPrinterFonts) != 0) {
    request.use_default_printer = true;
  }
  if ((sent & kCfPrinterFonts) == 0) {
    sent |= kCfScreenFonts;
  }
  if (color != 0) {
    sent |= kCfEffects;
  }
  if (min_size != 0 || max_size != 0) {
    sent |= kCfLimitSize;
  }
  sent &= ~(kCfEnableHook | kCfEnableTemplate | kCfApply);
  sent |= kCfInitToLogFontStruct;
  if (hook) {
    request.hook = call_.Hook();
    sent |= kCfEnableHook;
  }
  request.flags = sent;

  const DialogOutcome outcome = call_.Run(
      hook, event_sink, [&](DialogApi& dialogs) { return dialogs.ShowFontDialog(request); });
  if (!call_.Accepted(outcome)) {
    return false;
  }
  flags = request.flags;
  color = request.color;
  cur_font.bold = (request.font_type & kBoldFontType) != 0;
  cur_font.italic = request.font.italic;
  cur_font.strikethru = request.font.strike_out;
  cur_font.underline = request.font.underline;
  cur_font.weight = request.font.weight;
  cur_font.size = request.point_size_tenths / 10.0;
  cur_font.name = request.font.face_name;
  return true;
}

}  // namespace kt
