#include "toolkit/element.h"

#include <utility>

#include "toolkit/form.h"

namespace kt::ui {

Element::Element(std::string name, int index) : name_(std::move(name)), index_(index) {}

Element::~Element() {
  // Too late to ask for a repaint here: the element's own part is gone already.
  if (form_ != nullptr) {
    form_->Forget(*this);
  }
}

void Element::SetVisible(bool visible) {
  if (visible_ == visible) {
    return;
  }
  visible_ = visible;
  if (form_ != nullptr) {
    form_->InvalidateRect(Bounds());
  }
}

void Element::HandleClick(double /*x*/, double /*y*/) {
  if (on_click) {
    on_click();
  }
}

void Element::HandleDoubleClick(double /*x*/, double /*y*/) {
  if (on_double_click) {
    on_double_click();
  }
}

void Element::Repaint(const RectF& before) const {
  if (form_ != nullptr && visible_) {
    form_->InvalidateRect(before.Union(Bounds()));
  }
}

}  // namespace kt::ui
