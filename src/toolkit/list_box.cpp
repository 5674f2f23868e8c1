#include "toolkit/list_box.h"

#include <cmath>

#include "toolkit/elide_text.h"

namespace kt::ui {

namespace {

constexpr Color kWindow{255, 255, 255};
constexpr Color kWindowText{0, 0, 0};
constexpr Color kHighlight{0, 120, 215};
constexpr Color kHighlightText{255, 255, 255};
constexpr double kRowPadding = 2;
constexpr double kTextInset = 2;

}  // namespace

void ListBox::SetListIndex(int index) {
  const int next = (index >= 0 && index < ListCount()) ? index : -1;
  if (next != selected_) {
    selected_ = next;
    Repaint(box_);
  }
}

std::string ListBox::List(int index) const {
  return (index >= 0 && index < ListCount()) ? items_[static_cast<std::size_t>(index)]
                                             : std::string();
}

void ListBox::AddItem(std::string_view text) {
  items_.emplace_back(text);
  Repaint(box_);
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) {
    return;
  }
  items_.erase(items_.begin() + index);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
  Repaint(box_);
}

void ListBox::SetSelected(int index, bool selected) {
  if (selected) {
    SetListIndex(index);
  } else if (index == selected_) {
    SetListIndex(-1);
  }
}

void ListBox::Move(double left, double top) {
  const RectF before = box_;
  box_.left = left;
  box_.top = top;
  Repaint(before);
}

void ListBox::SetBounds(const RectF& box) {
  const RectF before = box_;
  box_ = box;
  Repaint(before);
}

double ListBox::RowHeight() const {
  return std::ceil(font_.size_points * 96.0 / 72.0) + 2 * kRowPadding;
}

void ListBox::Paint(Painter& painter) const {
  painter.FillRect(box_, kWindow);
  const double row = RowHeight();
  for (int i = 0; i < ListCount(); ++i) {
    const double top = box_.top + i * row;
    if (top >= box_.Bottom()) {
      break;
    }
    Color text_color = kWindowText;
    if (i == selected_) {
      painter.FillRect({box_.left, top, box_.width, row}, kHighlight);
      text_color = kHighlightText;
    }
    // A line longer than the box is shortened in its middle rather than drawn past the box.
    const std::string& item = items_[static_cast<std::size_t>(i)];
    const double room = box_.width - 2 * kTextInset;
    painter.DrawText(form() != nullptr ? ElideMiddle(item, font_, room, form()->Measurer()) : item,
                     font_, text_color, box_.left + kTextInset, top + kRowPadding);
  }
}

void ListBox::HandleClick(double x, double y) {
  const int row = static_cast<int>(std::floor((y - box_.top) / RowHeight()));
  if (row >= 0 && row < ListCount()) {
    SetListIndex(row);
  }
  Element::HandleClick(x, y);
}

}  // namespace kt::ui
