#include "toolkit/line.h"

#include <algorithm>
#include <cmath>

namespace kt::ui {

void Line::SetEnds(double x1, double y1, double x2, double y2) {
  if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) {
    return;
  }
  const RectF before = Bounds();
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Repaint(before);
}

void Line::SetBorderColor(Color color) {
  if (color == color_) {
    return;
  }
  color_ = color;
  Repaint(Bounds());
}

void Line::SetBorderWidth(double width) {
  const RectF before = Bounds();
  width_ = width;
  Repaint(before);
}

RectF Line::Bounds() const {
  // A line of no length covers nothing. A horizontal line covers the pixels from X1 up to X2
  // and `width_` rows from Y1 down; a vertical one the same turned; a slanted one its box.
  if (x1_ == x2_ && y1_ == y2_) {
    return {};
  }
  const double left = std::min(x1_, x2_);
  const double top = std::min(y1_, y2_);
  const double dx = std::abs(x2_ - x1_);
  const double dy = std::abs(y2_ - y1_);
  if (dy == 0) {
    return {left, top, dx, width_};
  }
  if (dx == 0) {
    return {left, top, width_, dy};
  }
  return {left - width_, top - width_, dx + 2 * width_, dy + 2 * width_};
}

void Line::Paint(Painter& painter) const {
  if (!Bounds().IsEmpty()) {
    painter.DrawLine(x1_, y1_, x2_, y2_, width_, color_);
  }
}

}  // namespace kt::ui
