#include "platform/gtk/x_paint_buffer.h"

#include <cairo-xlib.h>

namespace kt::gtk {

XPaintBuffer::XPaintBuffer(Display* display, Window window, int screen)
    : display_(display), window_(window), screen_(screen) {}

XPaintBuffer::~XPaintBuffer() {
  Release();
}

cairo_t* XPaintBuffer::BeginArea(int width,
                                 int height,
                                 int left,
                                 int top,
                                 int area_width,
                                 int area_height) {
  if (pixmap_ == None || width != width_ || height != height_) {
    Release();
    width_ = width;
    height_ = height;
    pixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(width),
                            static_cast<unsigned>(height),
                            static_cast<unsigned>(DefaultDepth(display_, screen_)));
    surface_ = cairo_xlib_surface_create(display_, pixmap_, DefaultVisual(display_, screen_), width,
                                         height);
  }
  cairo_t* cr = cairo_create(surface_);
  cairo_rectangle(cr, left, top, area_width, area_height);
  cairo_clip(cr);
  return cr;
}

void XPaintBuffer::CopyToWindow(GC gc, int left, int top, int area_width, int area_height) {
  cairo_surface_flush(surface_);
  XCopyArea(display_, pixmap_, window_, gc, left, top, static_cast<unsigned>(area_width),
            static_cast<unsigned>(area_height), left, top);
}

void XPaintBuffer::Release() {
  if (surface_ != nullptr) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
  if (pixmap_ != None) {
    XFreePixmap(display_, pixmap_);
    pixmap_ = None;
  }
}

}  // namespace kt::gtk
