#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/element.h"

namespace kt::ui {

// A frame: a box with an optional caption along its top edge that holds other elements.
// Its children are placed in the frame's own pixels (0, 0 is the frame's top-left corner),
// and a frame can hold frames. The frame paints its children and passes clicks on to them,
// both when it is drawn on its form and when its platform window shows it elsewhere (in a
// file dialog) through PaintContent and ClickContent.
class Frame : public Element {
 public:
  explicit Frame(std::string name, int index = -1) : Element(std::move(name), index) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  void SetFont(const FontSpec& font) { font_ = font; }
  // The caption's background is cut to the size the measurer gives it.
  void SetMeasurer(TextMeasurer* measurer) { measurer_ = measurer; }
  const FontSpec& Font() const { return font_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Adds a child under every child added so far.
  void Add(Element& child);
  const std::vector<Element*>& Children() const { return children_; }

  double Left() const { return box_.left; }
  double Top() const { return box_.top; }
  double Width() const { return box_.width; }
  double Height() const { return box_.height; }
  void Move(double left, double top);
  void SetBounds(const RectF& box);

  RectF Bounds() const override { return box_; }
  void Paint(Painter& painter) const override;
  void HandleClick(double x, double y) override;

  // The frame drawn with its top-left corner at (0, 0): background, border, caption and
  // visible children from the bottom up.
  void PaintContent(Painter& painter) const;
  // A click at (x, y) in the frame's own pixels reaches the topmost visible child there
  // that takes the pointer; a disabled frame passes nothing on.
  void ClickContent(double x, double y);

 private:
  std::string caption_;
  TextMeasurer* measurer_ = nullptr;
  FontSpec font_{"宋体", 9, false};
  bool enabled_ = true;
  std::vector<Element*> children_;
  RectF box_;
};

}  // namespace kt::ui
