#pragma once

#include <string>

#include "toolkit/element.h"
#include "toolkit/picture.h"

namespace kt::ui {

// A windowless picture. Not stretched, it takes its picture's size whenever the picture
// changes; stretched, it keeps its box and draws the picture into it. Without a picture it
// draws nothing but still catches clicks: a transparent click spot.
class Image : public Element {
 public:
  explicit Image(std::string name, int index = -1) : Element(std::move(name), index) {}

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(const Picture& picture);

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { stretch_ = stretch; }

  double Left() const { return box_.left; }
  double Top() const { return box_.top; }
  double Width() const { return box_.width; }
  double Height() const { return box_.height; }
  // Changes the position only; the size stays.
  void Move(double left, double top);
  // Position and size (for a stretched picture or a click spot).
  void SetBounds(const RectF& box);

  RectF Bounds() const override { return box_; }
  void Paint(Painter& painter) const override;

 private:
  Picture picture_;
  bool stretch_ = false;
  RectF box_;
};

}  // namespace kt::ui
