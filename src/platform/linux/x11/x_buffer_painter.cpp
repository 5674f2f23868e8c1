#include "platform/linux/x11/x_buffer_painter.h"

#include <algorithm>
#include <cmath>

namespace kt::gtk {

namespace {

// Device coordinates this close to a whole number are taken as on it: form pixels times a
// scale such as 1.25 carry rounding noise far below a pixel's share that Cairo would cover.
constexpr double kOnPixel = 1e-6;

bool OnWholePixel(double device) {
  return std::abs(device - std::nearbyint(device)) < kOnPixel;
}

}  // namespace

XBufferPainter::XBufferPainter(XPaintBuffer& buffer,
                               PangoText& text,
                               double scale,
                               const PixelArea& area)
    : buffer_(buffer), text_(text), scale_(scale), area_(area) {}

XBufferPainter::~XBufferPainter() {
  cairo_.reset();  // before its context
  if (cr_ != nullptr) {
    cairo_destroy(cr_);
  }
}

CairoPainter& XBufferPainter::Cairo() {
  if (!cairo_) {
    cr_ = buffer_.CairoFor(area_);
    cairo_scale(cr_, scale_, scale_);
    cairo_.emplace(cr_, text_);
  }
  return *cairo_;
}

bool XBufferPainter::FillWholePixels(const RectF& rect, Color color) {
  const double left = rect.left * scale_;
  const double top = rect.top * scale_;
  const double right = rect.Right() * scale_;
  const double bottom = rect.Bottom() * scale_;
  if (!OnWholePixel(left) || !OnWholePixel(top) || !OnWholePixel(right) || !OnWholePixel(bottom)) {
    return false;
  }
  // Clipped to the area here, as Cairo's context is to its clip; in doubles first, so that a
  // rectangle far off the window cannot overflow an int.
  const double clip_left = std::max(std::nearbyint(left), static_cast<double>(area_.left));
  const double clip_top = std::max(std::nearbyint(top), static_cast<double>(area_.top));
  const double clip_right =
      std::min(std::nearbyint(right), static_cast<double>(area_.left + area_.width));
  const double clip_bottom =
      std::min(std::nearbyint(bottom), static_cast<double>(area_.top + area_.height));
  if (clip_right <= clip_left || clip_bottom <= clip_top) {
    return true;  // nothing of it in the area
  }
  buffer_.FillPixels(
      {static_cast<int>(clip_left), static_cast<int>(clip_top),
       static_cast<int>(clip_right - clip_left), static_cast<int>(clip_bottom - clip_top)},
      color);
  return true;
}

void XBufferPainter::FillRect(const RectF& rect, Color color) {
  if (rect.IsEmpty()) {
    return;
  }
  if (!FillWholePixels(rect, color)) {
    Cairo().FillRect(rect, color);
  }
}

void XBufferPainter::FillRoundedRect(const RectF& rect, double radius, Color color) {
  Cairo().FillRoundedRect(rect, radius, color);
}

void XBufferPainter::DrawLine(double x1,
                              double y1,
                              double x2,
                              double y2,
                              double width,
                              Color color) {
  if (width <= 0) {
    return;
  }
  if (y1 == y2 || x1 == x2) {
    // The rectangle CairoPainter fills for an axis-parallel line.
    const double left = std::min(x1, x2);
    const double top = std::min(y1, y2);
    const RectF rect = y1 == y2 ? RectF{left, top, std::abs(x2 - x1), width}
                                : RectF{left, top, width, std::abs(y2 - y1)};
    if (rect.IsEmpty() || FillWholePixels(rect, color)) {
      return;
    }
  }
  Cairo().DrawLine(x1, y1, x2, y2, width, color);
}

void XBufferPainter::DrawPicture(const PictureData& picture, const RectF& box) {
  Cairo().DrawPicture(picture, box);
}

void XBufferPainter::DrawText(std::string_view text,
                              const FontSpec& font,
                              Color color,
                              double left,
                              double top) {
  Cairo().DrawText(text, font, color, left, top);
}

}  // namespace kt::gtk
