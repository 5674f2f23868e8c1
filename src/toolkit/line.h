#pragma once

#include <string>

#include "toolkit/element.h"

namespace kt::ui {

// A windowless line from (X1, Y1) to (X2, Y2). It catches no clicks.
class Line : public Element {
 public:
  explicit Line(std::string name, int index = -1) : Element(std::move(name), index) {}

  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void SetX1(double x) { SetEnds(x, y1_, x2_, y2_); }
  void SetY1(double y) { SetEnds(x1_, y, x2_, y2_); }
  void SetX2(double x) { SetEnds(x1_, y1_, x, y2_); }
  void SetY2(double y) { SetEnds(x1_, y1_, x2_, y); }
  void SetEnds(double x1, double y1, double x2, double y2);

  Color BorderColor() const { return color_; }
  void SetBorderColor(Color color);
  double BorderWidth() const { return width_; }
  void SetBorderWidth(double width);

  RectF Bounds() const override;
  void Paint(Painter& painter) const override;
  bool TakesPointer() const override { return false; }

 private:
  double x1_ = 0;
  double y1_ = 0;
  double x2_ = 0;
  double y2_ = 0;
  double width_ = 1;
  Color color_;
};

}  // namespace kt::ui
