#pragma once

#include <string_view>

#include "platform/painter.h"

namespace kt::fakes {

// Measures text as a monospaced face would: a character outside ASCII (a Chinese one) is one
// em wide, an ASCII character half an em; one em is the font size in pixels (96 dpi).
class FakeTextMeasurer : public TextMeasurer {
 public:
  SizeF MeasureText(std::string_view text, const FontSpec& font) override {
    const double em = font.size_points * 96.0 / 72.0;
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte < 0x80) {
        width += em / 2;
      } else if ((byte & 0xC0) != 0x80) {
        width += em;  // the lead byte of a multi-byte character
      }
    }
    return {width, em};
  }
};

}  // namespace kt::fakes
