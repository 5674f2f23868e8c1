/*
 * Measures a text by laying it out through the shared PangoText and reading the size of the
 * layout. The Pango context is made at the first call and reused until the measurer is destroyed.
 */
#include "platform/linux/cairo/pango_text_measurer.h"

#include <pango/pangocairo.h>

namespace kt::gtk {

PangoTextMeasurer::PangoTextMeasurer(PangoText& text) : text_(text) {}

PangoTextMeasurer::~PangoTextMeasurer() {
  if (context_ != nullptr) {
    g_object_unref(context_);
  }
}

SizeF PangoTextMeasurer::MeasureText(std::string_view text, const FontSpec& font) {
  if (context_ == nullptr) {
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoText::Prepare(context_);
  }
  PangoLayout* layout = text_.Layout(context_, text, font);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  // Extents come in Pango units, 1024 to a pixel, so a width of 20480 is returned as 20.0.
  return {static_cast<double>(logical.width) / PANGO_SCALE,
          static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace kt::gtk
