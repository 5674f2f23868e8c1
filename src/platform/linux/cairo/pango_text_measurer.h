#pragma once

#include <pango/pango.h>

#include <string_view>

#include "platform/linux/cairo/pango_text.h"
#include "platform/painter.h"

namespace kt::gtk {

// Measures text as the Cairo painter draws it, without a window: Pango over Cairo's font map,
// in form pixels. The first measure loads fontconfig's cache.
class PangoTextMeasurer : public TextMeasurer {
 public:
  explicit PangoTextMeasurer(PangoText& text);
  PangoTextMeasurer(const PangoTextMeasurer&) = delete;
  PangoTextMeasurer& operator=(const PangoTextMeasurer&) = delete;
  ~PangoTextMeasurer() override;

  SizeF MeasureText(std::string_view text, const FontSpec& font) override;

 private:
  PangoText& text_;
  PangoContext* context_ = nullptr;
};

}  // namespace kt::gtk
