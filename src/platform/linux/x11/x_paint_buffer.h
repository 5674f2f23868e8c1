#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>
#include <cairo.h>

#include "platform/painter.h"

namespace kt::gtk {

// An area of a window in device pixels.
struct PixelArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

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

  // Makes the buffer at the window's size (`width` × `height` now), unless it has that size.
  void Fit(int width, int height);
  // A Cairo context on the buffer in window pixels, clipped to `area`; destroy it before the
  // copy. The Cairo surface is made on the first call for a buffer.
  cairo_t* CairoFor(const PixelArea& area);
  // Fills whole pixels with one colour by a RENDER request of their own: no Cairo context, path
  // or clip is needed for what most paints are, a rectangle of one colour.
  void FillPixels(const PixelArea& area, Color color);
  // Copies the area to the window, after what Cairo drew there has gone to the server.
  void CopyToWindow(GC gc, const PixelArea& area);
  void Release();

 private:
  Display* display_;
  Window window_;
  int screen_;
  Pixmap pixmap_ = None;
  Picture picture_ = None;
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kt::gtk
