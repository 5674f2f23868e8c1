/*
 * Computes a box average: each target pixel is the mean of a block of source pixels, and the
 * blocks tile the source without gaps or overlap. Column and row boundaries are worked out first.
 * Then each target row locks just its own strip of the source, adds the channels up per column and
 * divides by the block's pixel count.
 */
#include "platform/win32/area_downscale.h"

#include <algorithm>
#include <cstddef>

#include "platform/win32/gdiplus_headers.h"

namespace kt::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

// Where target pixel i starts in the source, for i = 0 .. count: each span is at least one
// source pixel wide.
std::vector<int> SpanStarts(int source, int count) {
  // One entry more than there are targets, so that span i runs from starts[i] to starts[i + 1] and
  // the last one ends at the source's edge. For source 10 and count 4 the starts are 0, 2, 5, 7,
  // 10. The product is taken in 64 bits because i * source can pass the int range.
  std::vector<int> starts(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    starts[static_cast<std::size_t>(i)] =
        static_cast<int>(static_cast<std::int64_t>(i) * source / count);
  }
  return starts;
}

}  // namespace

std::vector<std::uint32_t> DownscaleByArea(Gdiplus::GpBitmap* source,
                                           int source_width,
                                           int source_height,
                                           int width,
                                           int height) {
  // Refusing enlargement keeps each span at least one pixel wide; an empty span would make the
  // average below divide by zero.
  if (source == nullptr || width <= 0 || height <= 0 || width > source_width ||
      height > source_height) {
    return {};
  }
  const std::vector<int> columns = SpanStarts(source_width, width);
  const std::vector<int> rows = SpanStarts(source_height, height);
  std::vector<std::uint32_t> target(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  // Sums of blue, green, red and alpha per target column over the rows of one target row.
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    const int top = rows[static_cast<std::size_t>(y)];
    const int strip = rows[static_cast<std::size_t>(y) + 1] - top;
    Gdiplus::Rect area(0, top, source_width, strip);
    Gdiplus::BitmapData data{};
    // Premultiplied colour lets the four channels be averaged separately: a fully transparent
    // pixel adds nothing to the colour sums.
    if (gp::GdipBitmapLockBits(source, &area, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB,
                               &data) != Gdiplus::Ok) {
      return {};
    }
    std::fill(sums.begin(), sums.end(), 0);
    for (int row = 0; row < strip; ++row) {
      const auto* line =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                 static_cast<std::ptrdiff_t>(row) * data.Stride);
      for (int x = 0; x < width; ++x) {
        std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
        for (int sx = columns[static_cast<std::size_t>(x)];
             sx < columns[static_cast<std::size_t>(x) + 1]; ++sx) {
          const std::uint32_t pixel = line[sx];
          sum[0] += pixel & 0xFF;
          sum[1] += (pixel >> 8) & 0xFF;
          sum[2] += (pixel >> 16) & 0xFF;
          sum[3] += pixel >> 24;
        }
      }
    }
    gp::GdipBitmapUnlockBits(source, &data);
    for (int x = 0; x < width; ++x) {
      const std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
      const auto count = static_cast<std::uint64_t>(columns[static_cast<std::size_t>(x) + 1] -
                                                    columns[static_cast<std::size_t>(x)]) *
                         static_cast<std::uint64_t>(strip);
      const auto average = [count](std::uint64_t total) {
        // Rounds to nearest: a total of 10 over 4 pixels gives (10 + 2) / 4 = 3. The result stays
        // within 255, so the shifts below cannot spill into the next channel.
        return static_cast<std::uint32_t>((total + count / 2) / count);
      };
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x);
      target[at] = average(sum[0]) | (average(sum[1]) << 8) | (average(sum[2]) << 16) |
                   (average(sum[3]) << 24);
    }
  }
  return target;
}

}  // namespace kt::win32
