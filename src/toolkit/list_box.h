#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/element.h"
#include "toolkit/form.h"

namespace kt::ui {

// A single-selection list of text lines, drawn by the form: a white box with one row per item
// from the top, the selected row highlighted. A click selects the row under the pointer.
class ListBox : public Element {
 public:
  explicit ListBox(std::string name, int index = -1) : Element(std::move(name), index) {}

  int ListCount() const { return static_cast<int>(items_.size()); }
  // The selected row, -1 for none.
  int ListIndex() const { return selected_; }
  void SetListIndex(int index);
  // Text of row `index`; empty for an index outside the list.
  std::string List(int index) const;
  void AddItem(std::string_view text);
  // Removes row `index`; an index outside the list changes nothing. The selection then moves
  // to none when the selected row went, and follows its row otherwise.
  void RemoveItem(int index);
  void SetSelected(int index, bool selected);

  double Left() const { return box_.left; }
  double Top() const { return box_.top; }
  void Move(double left, double top);
  void SetBounds(const RectF& box);
  void SetFont(const FontSpec& font) { font_ = font; }
  // Height of one row in pixels.
  double RowHeight() const;

  RectF Bounds() const override { return box_; }
  void Paint(Painter& painter) const override;
  void HandleClick(double x, double y) override;

 private:
  std::vector<std::string> items_;
  int selected_ = -1;
  RectF box_;
  FontSpec font_{std::string(kDefaultFontFace), kDefaultFontPoints, false};
};

}  // namespace kt::ui
