#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/painter.h"
#include "platform/window_system.h"

namespace kt::ui {

class Form;

// A windowless element of a form: it paints itself with the form's painter and asks its form to
// repaint its own rectangle when it changes. Positions are in the form's scale (pixels).
// Elements are plain objects: they can be built and changed without a form; a form they are
// added to paints them and hit-tests them in its stacking order.
class Element {
 public:
  // `index` is the element's place in its control array, or -1 for a single element.
  explicit Element(std::string name, int index = -1);
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element();

  const std::string& name() const { return name_; }
  int index() const { return index_; }
  Form* form() const { return form_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // The pointer's shape over the element ("mouse icon"); the arrow unless set.
  CursorShape MouseIcon() const { return mouse_icon_; }
  void SetMouseIcon(CursorShape shape) { mouse_icon_ = shape; }

  // The text the platform shows after the pointer rests on the element; none when empty.
  const std::string& ToolTipText() const { return tool_tip_text_; }
  void SetToolTipText(std::string text) { tool_tip_text_ = std::move(text); }

  // The area the element covers, in the form's pixels; empty when it covers nothing.
  virtual RectF Bounds() const = 0;
  // Draws the element; the form calls it only while the element is visible.
  virtual void Paint(Painter& painter) const = 0;
  // Whether the element catches the pointer over its area (lines and shapes let it through).
  virtual bool TakesPointer() const { return true; }

  // Events; unset ones do nothing. A control array sets them to call its indexed handlers.
  std::function<void()> on_click;
  std::function<void()> on_double_click;

  // Called by the form: the element was clicked at (x, y) in form pixels.
  virtual void HandleClick(double x, double y);
  virtual void HandleDoubleClick(double x, double y);

 protected:
  // Asks the form to repaint what the element covered before a change and what it covers now.
  void Repaint(const RectF& before) const;
  // Called once the element belongs to `form`.
  virtual void OnAttached() {}

 private:
  friend class Form;

  std::string name_;
  int index_;
  Form* form_ = nullptr;
  bool visible_ = true;
  CursorShape mouse_icon_ = CursorShape::kArrow;
  std::string tool_tip_text_;
};

}  // namespace kt::ui
