#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image_api.h"

namespace kt {

// Every coordinate here is in form pixels: 1/96 inch, the unit forms are laid out in. Adapters
// scale by the display's factor (dpi / 96) themselves, so a form looks alike at every scaling.

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

struct SizeF {
  double width = 0;
  double height = 0;
  friend bool operator==(const SizeF&, const SizeF&) = default;
};

struct RectF {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(double x, double y) const {
    return x >= left && x < Right() && y >= top && y < Bottom();
  }
  bool Intersects(const RectF& other) const {
    return !IsEmpty() && !other.IsEmpty() && left < other.Right() && other.left < Right() &&
           top < other.Bottom() && other.top < Bottom();
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  RectF Union(const RectF& other) const {
    if (IsEmpty()) {
      return other;
    }
    if (other.IsEmpty()) {
      return *this;
    }
    const double l = std::min(left, other.left);
    const double t = std::min(top, other.top);
    return {l, t, std::max(Right(), other.Right()) - l, std::max(Bottom(), other.Bottom()) - t};
  }
  friend bool operator==(const RectF&, const RectF&) = default;
};

// A font as the forms name it: the face by its usual name ("宋体"; adapters map it to what the
// system has), the size in points (72 to the inch, so 9 pt is 12 form pixels).
struct FontSpec {
  std::string face;
  double size_points = 9;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Text measuring, also outside painting, so that a label can take its text's size when its
// caption changes. Lives as long as the forms.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Labels, on every caption change (a few per rest): the size of `text` (UTF-8) laid out on
  // one line in `font`, in form pixels.
  virtual SizeF MeasureText(std::string_view text, const FontSpec& font) = 0;
};

// What a form draws with during one paint. The adapter hands one to the form for every paint
// request, already clipped to the area to repaint; it is valid only during that call.
class Painter {
 public:
  virtual ~Painter() = default;
  // The form, once per paint: its background over the dirty area; elements, for filled shapes.
  virtual void FillRect(const RectF& rect, Color color) = 0;
  // Shapes of the rounded-rectangle kind, once per paint that touches them; radius in pixels.
  virtual void FillRoundedRect(const RectF& rect, double radius, Color color) = 0;
  // Lines, once per paint that touches them: a horizontal or vertical line of `width` pixels
  // covers the pixels from (x1, y1) up to but not including (x2, y2), `width` rows or columns
  // to the right of / below that path; a slanted line joins the two pixel centres.
  virtual void DrawLine(double x1, double y1, double x2, double y2, double width, Color color) = 0;
  // Pictures, once per paint that touches them: the whole picture stretched to `box`, its
  // transparent parts left as they are.
  virtual void DrawPicture(const PictureData& picture, const RectF& box) = 0;
  // Labels, once per paint that touches them: one line of `text` (UTF-8) whose layout box has
  // its top-left corner at (left, top), the same box that MeasureText reports; background left.
  virtual void DrawText(std::string_view text,
                        const FontSpec& font,
                        Color color,
                        double left,
                        double top) = 0;
};

}  // namespace kt
