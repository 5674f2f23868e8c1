#pragma once

#include <cstdint>
#include <vector>

namespace Gdiplus {
class GpBitmap;
}

namespace kt::win32 {

// Shrinks a decoded bitmap of `source_width` × `source_height` to `width` × `height` (each no
// larger than the source's) by averaging the source pixels each target pixel covers. The
// source is read a few rows at a time, converted to premultiplied BGRA one strip at a time,
// so that shrinking a large photograph needs no second full-size copy of it (GDI+ would make
// one to draw it). Returns the premultiplied BGRA pixels, top row first, or nothing when
// GDI+ cannot give the rows.
std::vector<std::uint32_t> DownscaleByArea(Gdiplus::GpBitmap* source,
                                           int source_width,
                                           int source_height,
                                           int width,
                                           int height);

}  // namespace kt::win32
