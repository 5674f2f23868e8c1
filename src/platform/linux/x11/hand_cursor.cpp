#include "platform/linux/x11/hand_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "assets/builtin_pictures.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"

namespace kt::gtk {

Cursor CreateHandCursor(Display* display, Window window, double scale) {
  const assets::BuiltinPicture* picture = assets::FindBuiltinPicture("cursorHand");
  if (picture == nullptr) {
    return None;
  }
  GdkPixbuf* pixbuf = PixbufImageApi::DecodePng(picture->png);
  if (pixbuf == nullptr) {
    return None;
  }
  const int factor = std::max(1, static_cast<int>(std::floor(scale)));
  const int source_width = gdk_pixbuf_get_width(pixbuf);
  const int source_height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool has_alpha = gdk_pixbuf_get_has_alpha(pixbuf) != 0;
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  const int width = source_width * factor;
  const int height = source_height * factor;
  // X bitmaps: rows padded to whole bytes, the lowest bit first.
  const int row_bytes = (width + 7) / 8;
  std::vector<char> shape(static_cast<size_t>(row_bytes * height), 0);
  std::vector<char> mask(shape.size(), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const guint8* pixel = pixels + static_cast<std::ptrdiff_t>(y / factor) * stride +
                            static_cast<std::ptrdiff_t>(x / factor) * channels;
      const int alpha = has_alpha ? pixel[3] : 255;
      const int luminance = (pixel[0] * 299 + pixel[1] * 587 + pixel[2] * 114) / 1000;
      const size_t byte =
          static_cast<size_t>(y) * static_cast<size_t>(row_bytes) + static_cast<size_t>(x / 8);
      const char bit = static_cast<char>(1 << (x % 8));
      if (alpha >= 128) {
        mask[byte] = static_cast<char>(mask[byte] | bit);
        if (luminance < 128) {
          shape[byte] = static_cast<char>(shape[byte] | bit);
        }
      }
    }
  }
  g_object_unref(pixbuf);
  const auto bitmap_width = static_cast<unsigned>(width);
  const auto bitmap_height = static_cast<unsigned>(height);
  Pixmap shape_bitmap =
      XCreateBitmapFromData(display, window, shape.data(), bitmap_width, bitmap_height);
  Pixmap mask_bitmap =
      XCreateBitmapFromData(display, window, mask.data(), bitmap_width, bitmap_height);
  XColor black{};
  XColor white{};
  white.red = white.green = white.blue = 0xffff;
  black.flags = white.flags = DoRed | DoGreen | DoBlue;
  const Cursor cursor = XCreatePixmapCursor(display, shape_bitmap, mask_bitmap, &black, &white,
                                            static_cast<unsigned>(assets::kHandHotSpotX * factor),
                                            static_cast<unsigned>(assets::kHandHotSpotY * factor));
  XFreePixmap(display, shape_bitmap);
  XFreePixmap(display, mask_bitmap);
  return cursor;
}

}  // namespace kt::gtk
