#pragma once

#include <string>
#include <string_view>

#include "toolkit/element.h"

namespace kt::ui {

// A push button with a caption, drawn in the system's flat grey with a raised border. A
// disabled button shows its caption greyed and ignores clicks.
class CommandButton : public Element {
 public:
  explicit CommandButton(std::string name, int index = -1) : Element(std::move(name), index) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  // The caption is centred in the button by the size the measurer gives it.
  void SetMeasurer(TextMeasurer* measurer) { measurer_ = measurer; }
  void SetFont(const FontSpec& font) { font_ = font; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  double Left() const { return box_.left; }
  double Top() const { return box_.top; }
  double Width() const { return box_.width; }
  double Height() const { return box_.height; }
  void SetBounds(const RectF& box);

  RectF Bounds() const override { return box_; }
  void Paint(Painter& painter) const override;
  void HandleClick(double x, double y) override;

 private:
  std::string caption_;
  TextMeasurer* measurer_ = nullptr;
  FontSpec font_{"宋体", 9, false};
  bool enabled_ = true;
  RectF box_;
};

}  // namespace kt::ui
