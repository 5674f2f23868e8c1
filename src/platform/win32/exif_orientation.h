#pragma once

#include <cstdint>
#include <span>

namespace kt::win32 {

// The Exif orientation (1 to 8) of a JPEG file that starts with `head` (its first few
// kilobytes are enough: the Exif segment comes before the picture data); 1 when the file is
// no JPEG, has no Exif segment or no orientation in it, or says something out of range.
// GDI+ reports it as a property on Windows but not under Wine, so the files are read here.
int ExifOrientation(std::span<const std::uint8_t> head);

}  // namespace kt::win32
