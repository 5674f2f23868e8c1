#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/painter.h"
#include "platform/window_system.h"
#include "toolkit/form_font.h"
#include "toolkit/monitor_shades.h"

namespace kt::ui {

class Element;

// A form: one native window and the windowless elements drawn on it. The form's own position
// and size are in twips (1/1440 inch), like the screen's size; its elements work in its scale,
// pixels of 1/96 inch, which the window system maps onto the display's real pixels.
//
// Stacking: an element added earlier covers the ones added later. Painting draws from the
// bottom up; hit testing takes the topmost visible element that catches the pointer.
// Repainting is by rectangles: an element that changes asks the form to repaint its own area,
// and a hidden form asks for nothing, since showing it paints it whole.
class Form : public FormWindowEvents {
 public:
  Form(WindowSystem& windows, TextMeasurer& measurer, const FormWindowSpec& spec);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Adds an element under every element added so far.
  void Add(Element& element);
  // Adds an element over every element added so far (a group that covers the rest).
  void AddOnTop(Element& element);
  void Remove(Element& element);
  // The elements from the top of the stacking down.
  const std::vector<Element*>& Elements() const { return elements_; }
  // The element called `name` (with `index` in a control array), or null.
  Element* Find(std::string_view name, int index = -1) const;
  // The topmost visible element that catches the pointer at (x, y), or null.
  Element* HitTest(double x, double y) const;

  bool Visible() const { return visible_; }
  void Show();
  void Hide();
  // A shown form takes the keyboard focus; a hidden one stays as it is.
  void Activate();
  // The window state "maximised": the form covers the primary monitor and, until it is hidden,
  // a shade covers every other monitor. A form shown without it stands alone.
  void Maximize();
  void SetTopmost();
  void HideFromTaskList();
  void SetOpacity(std::uint8_t alpha);

  // Position and size in twips. Move keeps what it is not given.
  void Move(double left_twips, double top_twips, double width_twips, double height_twips);
  void Move(double left_twips, double top_twips);
  double Left() const { return bounds_twips_.left; }
  double Top() const { return bounds_twips_.top; }
  double Width() const { return bounds_twips_.width; }
  double Height() const { return bounds_twips_.height; }
  // The client area in the form's scale (pixels).
  double ScaleWidth() const;
  double ScaleHeight() const;

  Color BackColor() const { return back_color_; }
  const FontSpec& DefaultFont() const { return default_font_; }
  TextMeasurer& Measurer() const { return measurer_; }
  FormWindow& Window() const { return *window_; }
  WindowSystem& Windows() const { return windows_; }

  // Called by elements that changed; nothing happens while the form is hidden.
  void InvalidateRect(const RectF& rect);

  std::function<void(char32_t)> on_key_press;
  std::function<void()> on_close_request;

  // FormWindowEvents:
  void OnPaint(Painter& painter, const RectF& dirty) override;
  void OnPointerMove(double x, double y) override;
  void OnClick(PointerButton button, double x, double y) override;
  void OnDoubleClick(PointerButton button, double x, double y) override;
  void OnKeyPress(char32_t character) override;
  void OnCloseRequest() override;

 private:
  friend class Element;
  void Attach(Element& element);
  // Drops an element that is being destroyed.
  void Forget(Element& element) { std::erase(elements_, &element); }

  WindowSystem& windows_;
  TextMeasurer& measurer_;
  Color back_color_;
  FontSpec default_font_;
  RectF bounds_twips_;
  bool visible_ = false;
  CursorShape cursor_ = CursorShape::kArrow;
  std::string tool_tip_;
  std::vector<Element*> elements_;
  bool maximized_ = false;  // Maximize called, Hide not since
  std::uint8_t opacity_ = 255;
  std::unique_ptr<FormWindow> window_;
  // After the window, so that the shades go first.
  MonitorShades shades_;
};

}  // namespace kt::ui
