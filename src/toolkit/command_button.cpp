#include "toolkit/command_button.h"

namespace kt::ui {

namespace {

constexpr Color kButtonFace{240, 240, 240};
constexpr Color kHighlight{255, 255, 255};
constexpr Color kShadow{160, 160, 160};
constexpr Color kDarkShadow{105, 105, 105};
constexpr Color kText{0, 0, 0};
constexpr Color kGrayText{160, 160, 160};

}  // namespace

void CommandButton::SetCaption(std::string_view caption) {
  caption_ = caption;
  Repaint(box_);
}

void CommandButton::SetEnabled(bool enabled) {
  if (enabled != enabled_) {
    enabled_ = enabled;
    Repaint(box_);
  }
}

void CommandButton::SetBounds(const RectF& box) {
  const RectF before = box_;
  box_ = box;
  Repaint(before);
}

void CommandButton::Paint(Painter& painter) const {
  const RectF& b = box_;
  painter.FillRect(b, kButtonFace);
  painter.DrawLine(b.left, b.top, b.Right() - 1, b.top, 1, kHighlight);
  painter.DrawLine(b.left, b.top, b.left, b.Bottom() - 1, 1, kHighlight);
  painter.DrawLine(b.left, b.Bottom() - 1, b.Right(), b.Bottom() - 1, 1, kDarkShadow);
  painter.DrawLine(b.Right() - 1, b.top, b.Right() - 1, b.Bottom(), 1, kDarkShadow);
  painter.DrawLine(b.left + 1, b.Bottom() - 2, b.Right() - 1, b.Bottom() - 2, 1, kShadow);
  painter.DrawLine(b.Right() - 2, b.top + 1, b.Right() - 2, b.Bottom() - 1, 1, kShadow);
  if (caption_.empty()) {
    return;
  }
  SizeF size{font_.size_points * 96.0 / 72.0, font_.size_points * 96.0 / 72.0};
  if (measurer_ != nullptr) {
    size = measurer_->MeasureText(caption_, font_);
  }
  painter.DrawText(caption_, font_, enabled_ ? kText : kGrayText,
                   b.left + (b.width - size.width) / 2, b.top + (b.height - size.height) / 2);
}

void CommandButton::HandleClick(double x, double y) {
  if (enabled_) {
    Element::HandleClick(x, y);
  }
}

}  // namespace kt::ui
