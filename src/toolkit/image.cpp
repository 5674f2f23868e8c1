#include "toolkit/image.h"

namespace kt::ui {

void Image::SetPicture(const Picture& picture) {
  if (picture == picture_) {
    return;
  }
  const RectF before = box_;
  picture_ = picture;
  if (!stretch_ && !picture_.IsEmpty()) {
    box_.width = picture_.Width();
    box_.height = picture_.Height();
  }
  Repaint(before);
}

void Image::Move(double left, double top) {
  if (left == box_.left && top == box_.top) {
    return;
  }
  const RectF before = box_;
  box_.left = left;
  box_.top = top;
  Repaint(before);
}

void Image::SetBounds(const RectF& box) {
  if (box == box_) {
    return;
  }
  const RectF before = box_;
  box_ = box;
  Repaint(before);
}

void Image::Paint(Painter& painter) const {
  if (picture_.data()) {
    painter.DrawPicture(*picture_.data(), box_);
  }
}

}  // namespace kt::ui
