/*
 * Turns a decoded picture into an icon or cursor handle. One pass over the pixels fills two
 * bitmaps of the same size, a 32-bit colour one with straight alpha and a 1-bit mask, and
 * CreateIconIndirect joins them. The caller owns the handle returned.
 */
#include "platform/win32/picture_icon.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kt::win32 {

HICON IconFromPicture(const GdiPicture& picture, IconKind kind, int hot_x, int hot_y) {
  const int width = picture.DeviceWidth();
  const int height = picture.DeviceHeight();
  // Decoded again first when they were let go; a file gone since makes no icon.
  const std::uint32_t* source = picture.Pixels();
  if (source == nullptr) {
    return nullptr;
  }
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = width;
  // A negative height makes the rows run from the top down, so index i means the same pixel in
  // source and target.
  header.bV5Height = -height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                   &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (color == nullptr) {
    return nullptr;
  }
  // Icons take straight alpha; the picture keeps premultiplied pixels. The mask marks the
  // transparent pixels for whoever draws the icon without its alpha.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  auto* target = static_cast<std::uint32_t*>(bits);
  // CreateBitmap wants each row padded to 16 bits: a width of 17 gives 32 / 16 * 2 = 4 bytes.
  const int mask_stride = ((width + 15) / 16) * 2;
  std::vector<std::uint8_t> mask(
      static_cast<std::size_t>(mask_stride) * static_cast<std::size_t>(height), 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = source[i];
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t out = 0;
    if (alpha != 0) {
      const auto unpremultiply = [alpha](std::uint32_t channel) {
        // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. The cap keeps a channel larger than its alpha from spilling into the next one.
        return std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha);
      };
      out = (alpha << 24) | (unpremultiply((pixel >> 16) & 0xFF) << 16) |
            (unpremultiply((pixel >> 8) & 0xFF) << 8) | unpremultiply(pixel & 0xFF);
    } else {
      const std::size_t x = i % static_cast<std::size_t>(width);
      const std::size_t y = i / static_cast<std::size_t>(width);
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
      mask[y * static_cast<std::size_t>(mask_stride) + x / 8] |=
          static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    target[i] = out;
  }
  HBITMAP mask_bitmap = CreateBitmap(width, height, 1, 1, mask.data());
  ICONINFO info{};
  info.fIcon = kind == IconKind::kIcon ? TRUE : FALSE;
  info.xHotspot = static_cast<DWORD>(hot_x);
  info.yHotspot = static_cast<DWORD>(hot_y);
  info.hbmMask = mask_bitmap;
  info.hbmColor = color;
  HICON icon = CreateIconIndirect(&info);
  // The icon holds copies of both bitmaps, so they are deleted here whether or not it was made.
  DeleteObject(mask_bitmap);
  DeleteObject(color);
  return icon;
}

}  // namespace kt::win32
