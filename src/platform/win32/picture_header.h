#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kt::win32 {

struct DeclaredSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// Reads up to `out.size()` bytes of the file from `offset`; returns how many it read.
using ReadAt = std::function<std::size_t(std::uint64_t offset, std::span<std::uint8_t> out)>;

// The size a PNG, GIF, BMP or JPEG file declares in its header, read without decoding any
// picture data; nothing for other files, or when the header is cut short. Read by hand, before
// GDI+ sees the file, so that refusing a small file that declares a huge picture does not
// depend on when GDI+ decodes the pixels (which it does not promise, and which differs
// between formats and between Windows and Wine).
std::optional<DeclaredSize> DeclaredPictureSize(const ReadAt& read);

}  // namespace kt::win32
