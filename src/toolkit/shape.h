#pragma once

#include <string>

#include "toolkit/element.h"

namespace kt::ui {

enum class ShapeKind { kRectangle, kRoundedRectangle };

// A windowless filled shape. It catches no clicks.
class Shape : public Element {
 public:
  Shape(std::string name, ShapeKind kind, int index = -1)
      : Element(std::move(name), index), kind_(kind) {}

  double Left() const { return box_.left; }
  double Top() const { return box_.top; }
  void Move(double left, double top);
  void SetBounds(const RectF& box);
  void SetFillColor(Color color);
  // Corner radius of a rounded rectangle, pixels.
  void SetCornerRadius(double radius) { radius_ = radius; }

  RectF Bounds() const override { return box_; }
  void Paint(Painter& painter) const override;
  bool TakesPointer() const override { return false; }

 private:
  ShapeKind kind_;
  RectF box_;
  Color fill_;
  double radius_ = 8;
};

}  // namespace kt::ui
