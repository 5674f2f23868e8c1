/*
 * Measures text by selecting its font into a private memory context, asking GDI for the extent in
 * device pixels and converting that to form pixels.
 */
#include "platform/win32/gdi_text_measurer.h"

#include <string>

#include "platform/win32/utf16_text.h"

namespace kt::win32 {

GdiTextMeasurer::GdiTextMeasurer(GdiFonts& fonts)
    : fonts_(fonts), dc_(CreateCompatibleDC(nullptr)) {}

GdiTextMeasurer::~GdiTextMeasurer() {
  DeleteDC(dc_);
}

SizeF GdiTextMeasurer::MeasureText(std::string_view text, const FontSpec& font) {
  HGDIOBJ old = SelectObject(dc_, fonts_.Get(font));
  const std::wstring wide = Widen(text);
  SIZE size{};
  if (wide.empty()) {
    // An empty caption still has a line's height.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    size.cy = metrics.tmHeight;
  } else {
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  }
  // Put back so that no font from `fonts_` stays selected in `dc_` between calls.
  SelectObject(dc_, old);
  const DisplayScale& scale = fonts_.Scale();
  return {scale.ToForm(size.cx), scale.ToForm(size.cy)};
}

}  // namespace kt::win32
