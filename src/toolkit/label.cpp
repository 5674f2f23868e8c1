#include "toolkit/label.h"

#include "toolkit/form.h"

namespace kt::ui {

namespace {

const FontSpec& FallbackFont() {
  static const FontSpec font{std::string(kDefaultFontFace), kDefaultFontPoints, false};
  return font;
}

}  // namespace

void Label::SetCaption(std::string_view caption) {
  if (caption == caption_) {
    return;
  }
  const RectF before = box_;
  caption_ = caption;
  FitToText();
  Repaint(before);
}

void Label::SetFont(const FontSpec& font) {
  const RectF before = box_;
  font_ = font;
  has_font_ = true;
  FitToText();
  Repaint(before);
}

const FontSpec& Label::Font() const {
  if (has_font_) {
    return font_;
  }
  return form() != nullptr ? form()->DefaultFont() : FallbackFont();
}

void Label::SetForeColor(Color color) {
  if (color == fore_color_) {
    return;
  }
  fore_color_ = color;
  Repaint(box_);
}

void Label::Move(double left, double top) {
  if (left == box_.left && top == box_.top) {
    return;
  }
  const RectF before = box_;
  box_.left = left;
  box_.top = top;
  Repaint(before);
}

void Label::SetBounds(const RectF& box) {
  const RectF before = box_;
  box_ = box;
  FitToText();
  Repaint(before);
}

void Label::Paint(Painter& painter) const {
  if (!caption_.empty()) {
    painter.DrawText(caption_, Font(), fore_color_, box_.left, box_.top);
  }
}

void Label::OnAttached() {
  FitToText();
}

void Label::FitToText() {
  // Measuring needs the form's text measurer; a label not yet on a form fits on adding.
  if (sizing_ != LabelSizing::kSizedToText || form() == nullptr) {
    return;
  }
  const SizeF size = form()->Measurer().MeasureText(caption_, Font());
  box_.width = size.width;
  box_.height = size.height;
}

}  // namespace kt::ui
