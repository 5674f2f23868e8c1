#pragma once

#include <cairo.h>

#include <optional>
#include <string_view>

#include "platform/linux/cairo/cairo_painter.h"
#include "platform/linux/cairo/pango_text.h"
#include "platform/linux/x11/x_paint_buffer.h"
#include "platform/painter.h"

namespace kt::gtk {

// Paints one area of a form into its paint buffer. A rectangle of one colour whose edges fall
// on whole device pixels (the form's background and every axis-parallel line: all that a
// rest's tick repaints) goes to the server as one RENDER fill; through Cairo each such fill
// costs tens of microseconds of path, clip and compositor work, most of a tick's paint.
// Everything else (text, pictures, rounded corners, edges between pixels) is drawn by a
// CairoPainter, whose context is made on first need. The fills land exactly where Cairo's
// would, and in order with what Cairo draws, since both go down the same connection.
class XBufferPainter : public Painter {
 public:
  // `scale`: device pixels per form pixel; `area`: the device pixels being repainted.
  XBufferPainter(XPaintBuffer& buffer, PangoText& text, double scale, const PixelArea& area);
  XBufferPainter(const XBufferPainter&) = delete;
  XBufferPainter& operator=(const XBufferPainter&) = delete;
  ~XBufferPainter() override;

  void FillRect(const RectF& rect, Color color) override;
  void FillRoundedRect(const RectF& rect, double radius, Color color) override;
  void DrawLine(double x1, double y1, double x2, double y2, double width, Color color) override;
  void DrawPicture(const PictureData& picture, const RectF& box) override;
  void DrawText(std::string_view text,
                const FontSpec& font,
                Color color,
                double left,
                double top) override;

  // Whether anything painted so far needed Cairo; for tests.
  bool UsedCairo() const { return cairo_.has_value(); }

 private:
  // Fills `rect` (form pixels) if its edges fall on whole device pixels; false if Cairo must.
  bool FillWholePixels(const RectF& rect, Color color);
  CairoPainter& Cairo();

  XPaintBuffer& buffer_;
  PangoText& text_;
  double scale_;
  PixelArea area_;
  cairo_t* cr_ = nullptr;
  std::optional<CairoPainter> cairo_;
};

}  // namespace kt::gtk
