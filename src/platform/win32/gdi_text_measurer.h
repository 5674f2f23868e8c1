#pragma once

#include "platform/win32/windows_headers.h"

#include <string_view>

#include "platform/painter.h"
#include "platform/win32/gdi_fonts.h"

namespace kt::win32 {

// Measures one line of text with the same GDI font the painter draws it in, in form pixels.
class GdiTextMeasurer : public TextMeasurer {
 public:
  explicit GdiTextMeasurer(GdiFonts& fonts);
  ~GdiTextMeasurer() override;
  GdiTextMeasurer(const GdiTextMeasurer&) = delete;
  GdiTextMeasurer& operator=(const GdiTextMeasurer&) = delete;

  SizeF MeasureText(std::string_view text, const FontSpec& font) override;

 private:
  GdiFonts& fonts_;
  HDC dc_;
};

}  // namespace kt::win32
