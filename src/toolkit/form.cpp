#include "toolkit/form.h"

#include <algorithm>

#include "toolkit/element.h"
#include "toolkit/units.h"

namespace kt::ui {

namespace {

// Form pixels are 1/96 inch whatever the display, so twips convert at the base resolution.
double TwipsToFormPixels(double twips) {
  return twips / TwipsPerPixel(kBaseDpi);
}

double FormPixelsToTwips(double pixels) {
  return pixels * TwipsPerPixel(kBaseDpi);
}

}  // namespace

Form::Form(WindowSystem& windows, TextMeasurer& measurer, const FormWindowSpec& spec)
    : windows_(windows),
      measurer_(measurer),
      back_color_(spec.background),
      default_font_{std::string(kDefaultFontFace), kDefaultFontPoints, false},
      bounds_twips_{FormPixelsToTwips(spec.bounds.left), FormPixelsToTwips(spec.bounds.top),
                    FormPixelsToTwips(spec.bounds.width), FormPixelsToTwips(spec.bounds.height)},
      window_(windows.CreateFormWindow(spec, *this)),
      shades_(windows) {}

Form::~Form() {
  for (Element* element : elements_) {
    element->form_ = nullptr;
  }
}

void Form::Add(Element& element) {
  elements_.push_back(&element);
  Attach(element);
}

void Form::AddOnTop(Element& element) {
  elements_.insert(elements_.begin(), &element);
  Attach(element);
}

void Form::Attach(Element& element) {
  element.form_ = this;
  element.OnAttached();
  if (element.Visible()) {
    InvalidateRect(element.Bounds());
  }
}

void Form::Remove(Element& element) {
  std::erase(elements_, &element);
  if (element.form_ == this) {
    element.form_ = nullptr;
    if (element.Visible()) {
      InvalidateRect(element.Bounds());
    }
  }
}

Element* Form::Find(std::string_view name, int index) const {
  for (Element* element : elements_) {
    if (element->name() == name && element->index() == index) {
      return element;
    }
  }
  return nullptr;
}

Element* Form::HitTest(double x, double y) const {
  for (Element* element : elements_) {
    if (element->Visible() && element->TakesPointer() && element->Bounds().Contains(x, y)) {
      return element;
    }
  }
  return nullptr;
}

void Form::Show() {
  if (!visible_) {
    visible_ = true;
    // The shades first, so that they come up in the same flush as the window.
    if (maximized_) {
      shades_.Cover(opacity_);
    }
    window_->Show();
  }
}

void Form::Hide() {
  if (visible_) {
    visible_ = false;
    // The pointer's element is unknown until it moves over the form again.
    if (!tool_tip_.empty()) {
      tool_tip_.clear();
      window_->SetToolTip(tool_tip_);
    }
    // The shades first, so that they go in the same flush as the window.
    shades_.Uncover();
    window_->Hide();
  }
  maximized_ = false;
  shades_.Uncover();
}

void Form::Activate() {
  if (visible_) {
    window_->Activate();
  }
}

void Form::Maximize() {
  window_->Maximize();
  maximized_ = true;
  if (visible_) {
    shades_.Cover(opacity_);
  }
}

void Form::SetTopmost() {
  window_->SetTopmost();
}

void Form::HideFromTaskList() {
  window_->SetSkipTaskbar();
}

void Form::SetOpacity(std::uint8_t alpha) {
  opacity_ = alpha;
  window_->SetOpacity(alpha);
}

void Form::Move(double left_twips, double top_twips, double width_twips, double height_twips) {
  bounds_twips_ = {left_twips, top_twips, width_twips, height_twips};
  window_->SetBounds({TwipsToFormPixels(left_twips), TwipsToFormPixels(top_twips),
                      TwipsToFormPixels(width_twips), TwipsToFormPixels(height_twips)});
}

void Form::Move(double left_twips, double top_twips) {
  Move(left_twips, top_twips, bounds_twips_.width, bounds_twips_.height);
}

double Form::ScaleWidth() const {
  return TwipsToFormPixels(bounds_twips_.width);
}

double Form::ScaleHeight() const {
  return TwipsToFormPixels(bounds_twips_.height);
}

void Form::InvalidateRect(const RectF& rect) {
  if (visible_ && !rect.IsEmpty()) {
    window_->Invalidate(rect);
  }
}

void Form::OnPaint(Painter& painter, const RectF& dirty) {
  painter.FillRect(dirty, back_color_);
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const Element& element = **it;
    if (element.Visible() && element.Bounds().Intersects(dirty)) {
      element.Paint(painter);
    }
  }
}

void Form::OnPointerMove(double x, double y) {
  const Element* element = HitTest(x, y);
  const CursorShape shape = element != nullptr ? element->MouseIcon() : CursorShape::kArrow;
  if (shape != cursor_) {
    cursor_ = shape;
    window_->SetCursor(shape);
  }
  const std::string tool_tip = element != nullptr ? element->ToolTipText() : std::string();
  if (tool_tip != tool_tip_) {
    tool_tip_ = tool_tip;
    window_->SetToolTip(tool_tip_);
  }
}

void Form::OnClick(PointerButton button, double x, double y) {
  if (button != PointerButton::kLeft) {
    return;
  }
  if (Element* element = HitTest(x, y)) {
    element->HandleClick(x, y);
  }
}

void Form::OnDoubleClick(PointerButton button, double x, double y) {
  if (button != PointerButton::kLeft) {
    return;
  }
  if (Element* element = HitTest(x, y)) {
    element->HandleDoubleClick(x, y);
  }
}

void Form::OnKeyPress(char32_t character) {
  if (on_key_press) {
    on_key_press(character);
  }
}

void Form::OnCloseRequest() {
  if (on_close_request) {
    on_close_request();
  }
}

}  // namespace kt::ui
