/*
 * Draws filled shapes, lines, pictures and text on a Cairo context that it borrows, so the context
 * must outlive the painting. Shapes and text set the source colour just before they draw, and
 * callers have no colour to prepare. Pictures also need a changed clip and transform, which are
 * saved and put back around the drawing. Text goes through the shared PangoText, in a Pango
 * context made at the first non-empty text and kept until the painter is destroyed.
 */
#include "platform/linux/cairo/cairo_painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/linux/cairo/cairo_picture.h"

namespace kt::gtk {

CairoPainter::CairoPainter(cairo_t* cr, PangoText& text) : cr_(cr), text_(text) {}

CairoPainter::~CairoPainter() {
  if (context_ != nullptr) {
    g_object_unref(context_);
  }
}

void CairoPainter::SetColor(Color color) {
  cairo_set_source_rgb(cr_, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

void CairoPainter::FillRect(const RectF& rect, Color color) {
  if (rect.IsEmpty()) {
    return;
  }
  SetColor(color);
  cairo_rectangle(cr_, rect.left, rect.top, rect.width, rect.height);
  cairo_fill(cr_);
}

void CairoPainter::FillRoundedRect(const RectF& rect, double radius, Color color) {
  if (rect.IsEmpty()) {
    return;
  }
  // A radius above half the shorter side would make the corner arcs overlap: a 40 by 10 box with
  // radius 8 is drawn with 5, which gives it round ends.
  const double r = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
  constexpr double kQuarter = std::numbers::pi / 2;
  // With a current point left over, the first arc would be joined to it by a line. The arcs run
  // clockwise from the top right corner, and Cairo adds the straight sides between them.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, rect.Right() - r, rect.top + r, r, -kQuarter, 0);
  cairo_arc(cr_, rect.Right() - r, rect.Bottom() - r, r, 0, kQuarter);
  cairo_arc(cr_, rect.left + r, rect.Bottom() - r, r, kQuarter, 2 * kQuarter);
  cairo_arc(cr_, rect.left + r, rect.top + r, r, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr_);
  SetColor(color);
  cairo_fill(cr_);
}

void CairoPainter::DrawLine(double x1, double y1, double x2, double y2, double width, Color color) {
  if (width <= 0) {
    return;
  }
  SetColor(color);
  if (y1 == y2 || x1 == x2) {
    // Axis-parallel lines cover whole pixels, so they are filled as rectangles.
    const double left = std::min(x1, x2);
    const double top = std::min(y1, y2);
    const double length_x = std::abs(x2 - x1);
    const double length_y = std::abs(y2 - y1);
    // The thickness grows down from a horizontal line and right from a vertical one: (2, 5) to
    // (10, 5) with width 1 fills x 2 to 10 and y 5 to 6. Equal end points give an empty rectangle.
    if (y1 == y2) {
      cairo_rectangle(cr_, left, top, length_x, width);
    } else {
      cairo_rectangle(cr_, left, top, width, length_y);
    }
    cairo_fill(cr_);
    return;
  }
  // A stroke lies centred on its path, so the half pixel moves the ends of a slanted line to pixel
  // centres.
  cairo_set_line_width(cr_, width);
  cairo_move_to(cr_, x1 + 0.5, y1 + 0.5);
  cairo_line_to(cr_, x2 + 0.5, y2 + 0.5);
  cairo_stroke(cr_);
}

void CairoPainter::DrawPicture(const PictureData& picture, const RectF& box) {
  const auto* cairo_picture = dynamic_cast<const CairoPicture*>(&picture);
  // The size checks also keep the divisions for the scale below from dividing by zero.
  if (cairo_picture == nullptr || box.IsEmpty() || picture.Width() <= 0 || picture.Height() <= 0) {
    return;
  }
  cairo_save(cr_);
  // The clip is set in form pixels, before the scale. It is needed because cairo_paint fills the
  // whole clip area, and a padded source has colour everywhere.
  cairo_rectangle(cr_, box.left, box.top, box.width, box.height);
  cairo_clip(cr_);
  cairo_translate(cr_, box.left, box.top);
  // One picture pixel becomes box size over picture size: a picture 200 wide in a box 100 wide is
  // scaled by 0.5.
  cairo_scale(cr_, box.width / picture.Width(), box.height / picture.Height());
  cairo_set_source_surface(cr_, cairo_picture->surface(), 0, 0);
  // Filter and extend belong to the source pattern, which the call above has just replaced, so
  // they must be set after it.
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  // Samples beyond the edges repeat the edge, so a stretched picture has no faded border.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void CairoPainter::DrawText(std::string_view text,
                            const FontSpec& font,
                            Color color,
                            double left,
                            double top) {
  if (text.empty()) {
    return;
  }
  if (context_ == nullptr) {
    context_ = pango_cairo_create_context(cr_);
    PangoText::Prepare(context_);
  }
  // Brings the kept context in line with the painter's present transform and target before the
  // layout is made from it.
  pango_cairo_update_context(cr_, context_);
  PangoLayout* layout = text_.Layout(context_, text, font);
  SetColor(color);
  // Pango puts the layout's top left corner at this point, not the baseline.
  cairo_move_to(cr_, left, top);
  pango_cairo_show_layout(cr_, layout);
  g_object_unref(layout);
}

}  // namespace kt::gtk
