#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <functional>
#include <memory>

#include "platform/image_api.h"

namespace kt::gtk {

// A decoded picture as Cairo draws it: premultiplied ARGB in client memory, made once, so a
// paint only composites it. Shared by every element that shows it.
//
// A picture that knows how to decode itself again may let its pixels go while no form shows
// (the program then holds none of the rest screen's artwork between rests) and makes them
// again before the next paint, or at the latest on it.
class CairoPicture : public PictureData {
 public:
  // Makes the pixels again: a new image surface, or null when that fails.
  using Decoder = std::function<cairo_surface_t*()>;

  // Takes over `surface` (an image surface holding a reference of its own).
  explicit CairoPicture(cairo_surface_t* surface, Decoder decoder = nullptr);
  CairoPicture(const CairoPicture&) = delete;
  CairoPicture& operator=(const CairoPicture&) = delete;
  ~CairoPicture() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The pixels, decoded again first if they were let go; null only when that decode failed
  // (the file went away since), and then the picture draws nothing until it is let go again.
  cairo_surface_t* surface() const;
  bool HasPixels() const { return surface_ != nullptr; }

  // Frees the pixels if they can be made again.
  void LetPixelsGo() const;
  // Makes them again ahead of a paint.
  void MakePixels() const { surface(); }

  // The pixbuf's pixels converted (RGB or RGBA, 8 bits a channel); null when Cairo cannot
  // allocate the surface.
  static std::shared_ptr<CairoPicture> FromPixbuf(const GdkPixbuf* pixbuf,
                                                  Decoder decoder = nullptr);
  static cairo_surface_t* SurfaceFromPixbuf(const GdkPixbuf* pixbuf);

 private:
  mutable cairo_surface_t* surface_;
  mutable bool decode_failed_ = false;
  Decoder decoder_;
  int width_;
  int height_;
};

}  // namespace kt::gtk
