#pragma once

#include <pango/pango.h>

#include <string_view>

#include "platform/linux/cairo/font_choice.h"
#include "platform/painter.h"

namespace kt::gtk {

// What measuring and drawing text share, so that a label drawn is exactly as large as it was
// measured: the same family choice, sizes in form pixels (1/96 inch), and metrics that are not
// hinted, so that text scales with the display's factor without changing its layout.
class PangoText {
 public:
  explicit PangoText(TextWriting writing = TextWriting::kChinese) : fonts_(writing) {}

  // The font for `font`, to free with pango_font_description_free.
  PangoFontDescription* Describe(const FontSpec& font);
  // Sets the context's options for layouts made in it.
  static void Prepare(PangoContext* context);
  // A one-line layout of `text` in `font` on `context`.
  PangoLayout* Layout(PangoContext* context, std::string_view text, const FontSpec& font);

 private:
  FontChoice fonts_;
};

}  // namespace kt::gtk
