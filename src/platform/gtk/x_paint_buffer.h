#pragma once

#include <X11/Xlib.h>
#include <cairo.h>

namespace kt::gtk {

// The off-screen pixmap a form window paints into before copying to the screen, so that a
// frame appears whole. Made at the window's size on the first paint and kept while that size
// holds, so a paint per tick during a rest costs neither a new pixmap nor a new Cairo surface;
// released while the window is hidden, so the hidden program holds no server memory for it.
class XPaintBuffer {
 public:
  XPaintBuffer(Display* display, Window window, int screen);
  XPaintBuffer(const XPaintBuffer&) = delete;
  XPaintBuffer& operator=(const XPaintBuffer&) = delete;
  ~XPaintBuffer();

  // A Cairo context on the buffer in window pixels, clipped to the area; destroy it, then
  // call CopyToWindow. `width` × `height` is the window's size at the moment.
  cairo_t* BeginArea(int width, int height, int left, int top, int area_width, int area_height);
  void CopyToWindow(GC gc, int left, int top, int area_width, int area_height);
  void Release();

 private:
  Display* display_;
  Window window_;
  int screen_;
  Pixmap pixmap_ = None;
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kt::gtk
