#pragma once

#include "platform/win32/windows_headers.h"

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
class GdiPicture : public PictureData {
 public:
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

  int Width() const override { return form_width_; }
  int Height() const override { return form_height_; }

  HBITMAP Bitmap() const { return bitmap_; }
  int DeviceWidth() const { return device_width_; }
  int DeviceHeight() const { return device_height_; }
  // Every pixel fully opaque: drawn with a plain copy instead of blending.
  bool Opaque() const { return opaque_; }
  // Premultiplied BGRA pixels, top row first, DeviceWidth() × 4 bytes per row.
  const std::uint32_t* Pixels() const { return pixels_; }

  // The bitmap to copy for a paint at `width` × `height` device pixels: this one, or a
  // scaled copy made on first need. Null when no copy could be made.
  HBITMAP BitmapAt(int width, int height) const;

 private:
  GdiPicture(HBITMAP bitmap,
             std::uint32_t* pixels,
             int width,
             int height,
             int form_width,
             int form_height);

  HBITMAP bitmap_;
  std::uint32_t* pixels_;
  int device_width_;
  int device_height_;
  int form_width_;
  int form_height_;
  bool opaque_ = true;
  mutable std::shared_ptr<GdiPicture> scaled_;
};

}  // namespace kt::win32
