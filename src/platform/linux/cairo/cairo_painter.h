#pragma once

#include <cairo.h>

#include <string_view>

#include "platform/linux/cairo/pango_text.h"
#include "platform/painter.h"

namespace kt::gtk {

// Draws one paint of a form with Cairo and Pango on `cr`, whose user space the caller has set
// to form pixels (scaled by the display's factor) and clipped to the area being repainted.
// Implements every painter operation; pictures are filtered bilinearly when stretched.
class CairoPainter : public Painter {
 public:
  CairoPainter(cairo_t* cr, PangoText& text);
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;
  ~CairoPainter() override;

  void FillRect(const RectF& rect, Color color) override;
  void FillRoundedRect(const RectF& rect, double radius, Color color) override;
  void DrawLine(double x1, double y1, double x2, double y2, double width, Color color) override;
  void DrawPicture(const PictureData& picture, const RectF& box) override;
  void DrawText(std::string_view text,
                const FontSpec& font,
                Color color,
                double left,
                double top) override;

 private:
  void SetColor(Color color);

  cairo_t* cr_;
  PangoText& text_;
  PangoContext* context_ = nullptr;
};

}  // namespace kt::gtk
