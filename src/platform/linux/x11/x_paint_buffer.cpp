#include "platform/linux/x11/x_paint_buffer.h"

#include <cairo-xlib.h>

namespace kt::gtk {

XPaintBuffer::XPaintBuffer(Display* display, Window window, int screen)
    : display_(display), window_(window), screen_(screen) {}

XPaintBuffer::~XPaintBuffer() {
  Release();
}

void XPaintBuffer::Fit(int width, int height) {
  if (pixmap_ != None && width == width_ && height == height_) {
    return;
  }
  Release();
  width_ = width;
  height_ = height;
  pixmap_ =
      XCreatePixmap(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height),
                    static_cast<unsigned>(DefaultDepth(display_, screen_)));
}

cairo_t* XPaintBuffer::CairoFor(const PixelArea& area) {
  if (surface_ == nullptr) {
    surface_ = cairo_xlib_surface_create(display_, pixmap_, DefaultVisual(display_, screen_),
                                         width_, height_);
  }
  cairo_t* cr = cairo_create(surface_);
  cairo_rectangle(cr, area.left, area.top, area.width, area.height);
  cairo_clip(cr);
  return cr;
}

void XPaintBuffer::FillPixels(const PixelArea& area, Color color) {
  if (picture_ == None) {
    XRenderPictFormat* format = XRenderFindVisualFormat(display_, DefaultVisual(display_, screen_));
    picture_ = XRenderCreatePicture(display_, pixmap_, format, 0, nullptr);
  }
  // 8-bit channels widened to RENDER's 16 bits: 0xAB becomes 0xABAB, so 255 is full.
  constexpr unsigned short kWiden = 257;
  const XRenderColor render_color{static_cast<unsigned short>(color.red * kWiden),
                                  static_cast<unsigned short>(color.green * kWiden),
                                  static_cast<unsigned short>(color.blue * kWiden), 0xFFFF};
  XRenderFillRectangle(display_, PictOpSrc, picture_, &render_color, area.left, area.top,
                       static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
}

void XPaintBuffer::CopyToWindow(GC gc, const PixelArea& area) {
  if (surface_ != nullptr) {
    cairo_surface_flush(surface_);
  }
  XCopyArea(display_, pixmap_, window_, gc, area.left, area.top, static_cast<unsigned>(area.width),
            static_cast<unsigned>(area.height), area.left, area.top);
}

void XPaintBuffer::Release() {
  if (surface_ != nullptr) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
  if (picture_ != None) {
    XRenderFreePicture(display_, picture_);
    picture_ = None;
  }
  if (pixmap_ != None) {
    XFreePixmap(display_, pixmap_);
    pixmap_ = None;
  }
}

}  // namespace kt::gtk
