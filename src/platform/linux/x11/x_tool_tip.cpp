/*
 * Shows a short caption in a small window near the pointer after a delay. SetText takes down what
 * is showing and, for a non-empty caption, starts a one-shot GLib timer; when it fires,
 * ShowAtPointer places and maps the window, and the Expose event that follows leads to Paint. The
 * X window is made at the first showing and then reused, so hiding only unmaps it. The timer's id
 * and the mapped flag are the state that ties these steps together.
 */
#include "platform/linux/x11/x_tool_tip.h"

#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <string>

#include "platform/linux/cairo/cairo_painter.h"
#include "platform/linux/x11/primary_monitor.h"
#include "platform/linux/x11/tool_tip_layout.h"

namespace kt::gtk {

namespace {

constexpr char kToolTipClass[] = "tavio-tooltip";
constexpr Color kBackground{255, 255, 225};
constexpr Color kBorder{118, 118, 118};
constexpr Color kForeground{0, 0, 0};

}  // namespace

XToolTip::XToolTip(XConnection& connection, PangoText& text, double scale)
    : connection_(connection),
      display_(connection.display()),
      text_(text),
      measurer_(text),
      scale_(scale) {}

// The timer holds a bare pointer to this object, so it must go first. The handler is taken off
// before its window is destroyed, while the id still names that window.
XToolTip::~XToolTip() {
  if (delay_source_ != 0) {
    g_source_remove(delay_source_);
  }
  if (window_ != 0) {
    connection_.RemoveHandler(window_);
    XDestroyWindow(display_, window_);
  }
}

// The same text given again also hides the tooltip and starts the wait anew; an empty text leaves
// it hidden with no timer pending.
void XToolTip::SetText(std::string_view text) {
  Hide();
  caption_ = std::string(text);
  if (!caption_.empty()) {
    delay_source_ = g_timeout_add(kHoverDelayMs, OnHoverDelay, this);
  }
}

void XToolTip::Hide() {
  if (delay_source_ != 0) {
    g_source_remove(delay_source_);
    delay_source_ = 0;
  }
  if (mapped_) {
    mapped_ = false;
    XUnmapWindow(display_, window_);
    XFlush(display_);
  }
}

gboolean XToolTip::OnHoverDelay(gpointer self) {
  auto* tip = static_cast<XToolTip*>(self);
  // Returning G_SOURCE_REMOVE ends this source, so its id is cleared first; otherwise a later Hide
  // would try to remove a source that no longer exists.
  tip->delay_source_ = 0;
  tip->ShowAtPointer();
  return G_SOURCE_REMOVE;
}

void XToolTip::ShowAtPointer() {
  Window root_return = 0;
  Window child = 0;
  int x = 0;
  int y = 0;
  int window_x = 0;
  int window_y = 0;
  unsigned mask = 0;
  if (!XQueryPointer(display_, connection_.root(), &root_return, &child, &x, &y, &window_x,
                     &window_y, &mask)) {
    return;  // the pointer is on another screen
  }
  const ToolTipBox box = PlaceToolTip(measurer_, caption_, x, y, PrimaryMonitor(display_), scale_);
  // Kept for Paint, which runs later from the event handler and sizes its surface by them.
  width_ = box.width;
  height_ = box.height;
  const int left = box.left;
  const int top = box.top;

  if (window_ == 0) {
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from placing or decorating the window.
    attributes.override_redirect = True;
    attributes.save_under = True;
    attributes.event_mask = ExposureMask;
    window_ =
        XCreateWindow(display_, connection_.root(), left, top, static_cast<unsigned>(width_),
                      static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWSaveUnder | CWEventMask, &attributes);
    // Named apart from the form windows, whose class is "korvel-tavio".
    XClassHint class_hint{const_cast<char*>(kToolTipClass), const_cast<char*>(kToolTipClass)};
    XSetClassHint(display_, window_, &class_hint);
    connection_.AddHandler(window_, *this);
  } else {
    XMoveResizeWindow(display_, window_, left, top, static_cast<unsigned>(width_),
                      static_cast<unsigned>(height_));
  }
  mapped_ = true;
  XMapRaised(display_, window_);
  XFlush(display_);
}

void XToolTip::Paint() {
  const int screen = connection_.screen();
  cairo_surface_t* surface = cairo_xlib_surface_create(
      display_, window_, DefaultVisual(display_, screen), width_, height_);
  cairo_t* cr = cairo_create(surface);
  // From here on, drawing is in form pixels: a window 150 device pixels wide at scale 1.5 is drawn
  // as 100, and its one-unit border covers 1.5 device pixels.
  cairo_scale(cr, scale_, scale_);
  const double width = width_ / scale_;
  const double height = height_ / scale_;
  {
    CairoPainter painter(cr, text_);
    painter.FillRect({0, 0, width, height}, kBorder);
    painter.FillRect({1, 1, width - 2, height - 2}, kBackground);
    painter.DrawText(caption_, ToolTipFont(), kForeground, ToolTipPadding(), ToolTipPadding());
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  XFlush(display_);
}

void XToolTip::HandleEvent(const XEvent& event) {
  // A count above zero means more Expose events follow, so the whole window is painted once, at
  // the last. One that arrives after Hide is ignored.
  if (event.type == Expose && event.xexpose.count == 0 && mapped_) {
    Paint();
  }
}

}  // namespace kt::gtk
