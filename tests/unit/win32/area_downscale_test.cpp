#include "platform/win32/area_downscale.h"

#include <gtest/gtest.h>

#include "platform/win32/gdiplus_headers.h"
#include "platform/win32/gdiplus_session.h"

namespace kt::win32 {
namespace {

namespace gp = Gdiplus::DllExports;

TEST(DownscaleByArea, EachTargetPixelIsTheMeanOfTheSourcePixelsItCovers) {
  GdiplusSession gdiplus;
  // 5 × 2 premultiplied BGRA pixels, shrunk to 2 × 1: columns 0-1 and 2-4 (the spans are
  // at least a pixel wide and cover the source without gaps).
  std::uint32_t source[] = {
      0xFF0000FF, 0xFF0000FF, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00,  //
      0xFF0000FF, 0xFF000000, 0x00000000, 0xFF00FF00, 0x00000000,  //
  };
  Gdiplus::GpBitmap* bitmap = nullptr;
  ASSERT_EQ(gp::GdipCreateBitmapFromScan0(5, 2, 20, PixelFormat32bppPARGB,
                                          reinterpret_cast<BYTE*>(source), &bitmap),
            Gdiplus::Ok);
  const std::vector<std::uint32_t> shrunk = DownscaleByArea(bitmap, 5, 2, 2, 1);
  gp::GdipDisposeImage(bitmap);
  ASSERT_EQ(shrunk.size(), 2u);
  // Blue 3 × 255 / 4, opaque.
  EXPECT_EQ(shrunk[0], 0xFF0000BFu);
  // Green 4 × 255 / 6 and alpha 4 × 255 / 6 (two transparent pixels among six).
  EXPECT_EQ(shrunk[1], 0xAA00AA00u);
}

TEST(DownscaleByArea, RefusesToEnlarge) {
  GdiplusSession gdiplus;
  std::uint32_t source[4] = {};
  Gdiplus::GpBitmap* bitmap = nullptr;
  ASSERT_EQ(gp::GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppPARGB,
                                          reinterpret_cast<BYTE*>(source), &bitmap),
            Gdiplus::Ok);
  EXPECT_TRUE(DownscaleByArea(bitmap, 2, 2, 3, 2).empty());
  EXPECT_TRUE(DownscaleByArea(bitmap, 2, 2, 0, 2).empty());
  gp::GdipDisposeImage(bitmap);
}

}  // namespace
}  // namespace kt::win32
