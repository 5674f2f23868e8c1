#pragma once

#include "platform/win32/windows_headers.h"

#include <functional>
#include <memory>

#include "platform/image_api.h"

namespace Gdiplus {
class GpImage;
}

namespace kt::win32 {

// A decoded picture as GDI draws it: a 32-bit top-down DIB section with premultiplied alpha,
// already at the size it is shown at on the display (the form size times the display's
// factor), so that painting is a plain copy. A paint at another size makes one smooth scaled
// copy and keeps it for the paints that follow.
//
// A picture that knows how to decode itself again may let its pixels go while no form shows
// (the program then holds none of the rest screen's artwork between rests) and makes them
// again before the next paint, or at the latest on it.
class GdiPicture : public PictureData {
 public:
  // Makes the pixels again: a new picture at the same device size, or null when that fails.
  using Decoder = std::function<std::shared_ptr<const GdiPicture>()>;

  // Renders `image` smoothly onto a new `device_width` × `device_height` bitmap, turned and
  // mirrored as its Exif `orientation` (1 to 8; 1 as it is) says; the picture reports
  // `form_width` × `form_height`. Null when GDI+ cannot draw the image (a file that is
  // damaged past its header only shows here).
  static std::shared_ptr<GdiPicture> Render(Gdiplus::GpImage* image,
                                            int device_width,
                                            int device_height,
                                            int form_width,
                                            int form_height,
                                            int orientation = 1);

  ~GdiPicture() override;
  GdiPicture(const GdiPicture&) = delete;
  GdiPicture& operator=(const GdiPicture&) = delete;

  // Given before the picture is shared; without one the pixels are kept for good.
  void SetDecoder(Decoder decoder) { decoder_ = std::move(decoder); }

  int Width() const override { return form_width_; }
  int Height() const override { return form_height_; }

  // The bitmap and its pixels, decoded again first if they were let go; null only when that
  // decode failed (the file went away since), and then the picture draws nothing until it is
  // let go again.
  HBITMAP Bitmap() const;
  int DeviceWidth() const { return device_width_; }
  int DeviceHeight() const { return device_height_; }
  // Every pixel fully opaque (of the pixels last made): drawn with a plain copy instead of
  // blending.
  bool Opaque() const { return opaque_; }
  // Premultiplied BGRA pixels, top row first, DeviceWidth() × 4 bytes per row.
  const std::uint32_t* Pixels() const;
  bool HasPixels() const { return bitmap_ != nullptr; }

  // The bitmap to copy for a paint at `width` × `height` device pixels: this one, or a
  // scaled copy made on first need. Null when no copy could be made.
  HBITMAP BitmapAt(int width, int height) const;

  // Frees the scaled copy, and the pixels if they can be made again.
  void LetPixelsGo() const;
  // Makes them again ahead of a paint.
  void MakePixels() const { Bitmap(); }

 private:
  GdiPicture(HBITMAP bitmap,
             std::uint32_t* pixels,
             int width,
             int height,
             int form_width,
             int form_height);

  // Takes over the pixels `fresh` made, which is left without any.
  void TakePixels(const GdiPicture& fresh) const;

  // The pixels come and go while the picture is shared as a constant.
  mutable HBITMAP bitmap_;
  mutable std::uint32_t* pixels_;
  mutable bool opaque_ = true;
  mutable bool decode_failed_ = false;
  mutable std::shared_ptr<GdiPicture> scaled_;
  Decoder decoder_;
  int device_width_;
  int device_height_;
  int form_width_;
  int form_height_;
};

}  // namespace kt::win32
