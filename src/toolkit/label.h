#pragma once

#include <string>
#include <string_view>

#include "toolkit/element.h"

namespace kt::ui {

enum class LabelSizing {
  kFixed,        // keeps its designed box
  kSizedToText,  // takes its text's size whenever its caption or font changes
};

// A windowless one-line text with a transparent background, left-aligned in its box.
class Label : public Element {
 public:
  Label(std::string name, LabelSizing sizing, int index = -1)
      : Element(std::move(name), index), sizing_(sizing) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  // Without a font of its own a label uses its form's default font.
  void SetFont(const FontSpec& font);
  const FontSpec& Font() const;
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color color);

  double Left() const { return box_.left; }
  double Top() const { return box_.top; }
  double Width() const { return box_.width; }
  double Height() const { return box_.height; }
  void Move(double left, double top);
  void SetBounds(const RectF& box);

  RectF Bounds() const override { return box_; }
  void Paint(Painter& painter) const override;

 protected:
  void OnAttached() override;

 private:
  void FitToText();

  LabelSizing sizing_;
  std::string caption_;
  bool has_font_ = false;
  FontSpec font_;
  Color fore_color_;
  RectF box_;
};

}  // namespace kt::ui
