#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

#include "platform/image_api.h"

namespace kt::gtk {

// A decoded picture as Cairo draws it: premultiplied ARGB in client memory, made once, so a
// paint only composites it. Shared by every element that shows it.
class CairoPicture : public PictureData {
 public:
  // Takes over `surface` (an image surface holding a reference of its own).
  explicit CairoPicture(cairo_surface_t* surface);
  CairoPicture(const CairoPicture&) = delete;
  CairoPicture& operator=(const CairoPicture&) = delete;
  ~CairoPicture() override;

  int Width() const override;
  int Height() const override;
  cairo_surface_t* surface() const { return surface_; }

  // The pixbuf's pixels converted (RGB or RGBA, 8 bits a channel); null when Cairo cannot
  // allocate the surface.
  static std::shared_ptr<CairoPicture> FromPixbuf(const GdkPixbuf* pixbuf);

 private:
  cairo_surface_t* surface_;
};

}  // namespace kt::gtk
