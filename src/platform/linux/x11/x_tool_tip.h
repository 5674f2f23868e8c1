#pragma once

#include <glib.h>

#include <string>
#include <string_view>

#include "platform/linux/cairo/pango_text_measurer.h"
#include "platform/linux/x11/x_connection.h"

namespace kt::gtk {

class PangoText;

// A form window's tooltip: a small override-redirect window with the text in black on pale
// yellow, shown below the pointer once the pointer has rested for a moment, as desktop
// tooltips do. Implements: the hover delay, placement inside the monitor, hiding on a new
// text, a press, the pointer leaving or the form hiding. Not done: fading.
class XToolTip : private XEventHandler {
 public:
  static constexpr guint kHoverDelayMs = 500;

  XToolTip(XConnection& connection, PangoText& text, double scale);
  XToolTip(const XToolTip&) = delete;
  XToolTip& operator=(const XToolTip&) = delete;
  ~XToolTip() override;

  // The text for the element under the pointer; empty for none. A new text hides the old
  // one and waits for the pointer to rest again.
  void SetText(std::string_view text);
  // Takes the tooltip down until the next text.
  void Hide();
  bool Visible() const { return mapped_; }

 private:
  static gboolean OnHoverDelay(gpointer self);
  void ShowAtPointer();
  void Paint();
  void HandleEvent(const XEvent& event) override;

  XConnection& connection_;
  Display* display_;
  PangoText& text_;
  PangoTextMeasurer measurer_;
  double scale_;
  Window window_ = 0;
  std::string caption_;
  guint delay_source_ = 0;
  bool mapped_ = false;
  int width_ = 1;   // device pixels
  int height_ = 1;  // device pixels
};

}  // namespace kt::gtk
