/*
 * Every setter here ends in Repaint, and Paint then draws from the fields as they stand.
 */
#include "toolkit/shape.h"

namespace kt::ui {

void Shape::Move(double left, double top) {
  if (left == box_.left && top == box_.top) {
    return;
  }
  // Copied before the fields change, so that Repaint learns the place being left.
  const RectF before = box_;
  box_.left = left;
  box_.top = top;
  Repaint(before);
}

void Shape::SetBounds(const RectF& box) {
  const RectF before = box_;
  box_ = box;
  Repaint(before);
}

void Shape::SetFillColor(Color color) {
  fill_ = color;
  Repaint(box_);
}

void Shape::Paint(Painter& painter) const {
  if (kind_ == ShapeKind::kRoundedRectangle) {
    painter.FillRoundedRect(box_, radius_, fill_);
  } else {
    painter.FillRect(box_, fill_);
  }
}

}  // namespace kt::ui
