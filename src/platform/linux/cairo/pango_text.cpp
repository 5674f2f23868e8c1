#include "platform/linux/cairo/pango_text.h"

#include <pango/pangocairo.h>

#include <string>

namespace kt::gtk {

namespace {

constexpr double kFormPixelsPerPoint = 96.0 / 72.0;

}  // namespace

PangoFontDescription* PangoText::Describe(const FontSpec& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, fonts_.FamilyFor(font.face).c_str());
  pango_font_description_set_weight(description,
                                    font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(
      description, font.size_points * kFormPixelsPerPoint * static_cast<double>(PANGO_SCALE));
  return description;
}

void PangoText::Prepare(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // An X surface would otherwise bring the desktop's Xft hinting (full by default), so the
  // same label would look different on screen and in the off-screen pictures of the tests.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context, 96);
}

PangoLayout* PangoText::Layout(PangoContext* context, std::string_view text, const FontSpec& font) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = Describe(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  } else {
    // A stored path may hold bytes that are not UTF-8; Pango would warn and drop the text.
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }
  return layout;
}

}  // namespace kt::gtk
