#include "toolkit/frame.h"

#include <cmath>

#include "toolkit/offset_painter.h"

namespace kt::ui {

namespace {

constexpr Color kButtonFace{240, 240, 240};
constexpr Color kShadow{160, 160, 160};
constexpr Color kHighlight{255, 255, 255};
constexpr Color kText{0, 0, 0};
// The border runs through the middle of the caption's line, the caption a little in from
// the left, on the frame's background so that the border stops short of it.
constexpr double kCaptionLeft = 8;
constexpr double kCaptionPad = 2;

}  // namespace

void Frame::SetCaption(std::string_view caption) {
  caption_ = caption;
  Repaint(box_);
}

void Frame::Add(Element& child) {
  children_.push_back(&child);
}

void Frame::Move(double left, double top) {
  const RectF before = box_;
  box_.left = left;
  box_.top = top;
  Repaint(before);
}

void Frame::SetBounds(const RectF& box) {
  const RectF before = box_;
  box_ = box;
  Repaint(before);
}

void Frame::Paint(Painter& painter) const {
  OffsetPainter offset(painter, box_.left, box_.top);
  PaintContent(offset);
}

void Frame::PaintContent(Painter& painter) const {
  const double w = box_.width;
  const double h = box_.height;
  painter.FillRect({0, 0, w, h}, kButtonFace);
  const double em = font_.size_points * 96.0 / 72.0;
  const double line = caption_.empty() ? 0 : std::floor(em / 2);
  if (w >= 2 && h >= 2) {
    // An etched border: a shadow line with a highlight one pixel in.
    painter.DrawLine(0, line, w - 1, line, 1, kShadow);
    painter.DrawLine(0, line, 0, h - 1, 1, kShadow);
    painter.DrawLine(0, h - 2, w - 1, h - 2, 1, kShadow);
    painter.DrawLine(w - 2, line, w - 2, h - 1, 1, kShadow);
    painter.DrawLine(1, line + 1, w - 2, line + 1, 1, kHighlight);
    painter.DrawLine(1, line + 1, 1, h - 2, 1, kHighlight);
    painter.DrawLine(0, h - 1, w, h - 1, 1, kHighlight);
    painter.DrawLine(w - 1, line, w - 1, h, 1, kHighlight);
  }
  if (!caption_.empty()) {
    // Without a measurer, as wide as a CJK face draws it: an em for each character beyond
    // ASCII, half an em for the others.
    double width = 0;
    if (measurer_ != nullptr) {
      width = measurer_->MeasureText(caption_, font_).width;
    } else {
      for (const char c : caption_) {
        const auto byte = static_cast<unsigned char>(c);
        width += byte < 0x80 ? em / 2 : ((byte & 0xC0) != 0x80 ? em : 0);
      }
    }
    painter.FillRect({kCaptionLeft - kCaptionPad, 0, width + 2 * kCaptionPad, em}, kButtonFace);
    painter.DrawText(caption_, font_, kText, kCaptionLeft, 0);
  }
  // Bottom first, so that earlier children cover later ones. (Reverse iterators rather than
  // std::views::reverse, which clang-tidy's clang cannot parse in this standard library.)
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    if ((*child)->Visible()) {
      (*child)->Paint(painter);
    }
  }
}

void Frame::HandleClick(double x, double y) {
  ClickContent(x - box_.left, y - box_.top);
  Element::HandleClick(x, y);
}

void Frame::ClickContent(double x, double y) {
  if (!enabled_) {
    return;
  }
  for (Element* child : children_) {
    if (child->Visible() && child->TakesPointer() && child->Bounds().Contains(x, y)) {
      child->HandleClick(x, y);
      return;
    }
  }
}

}  // namespace kt::ui
