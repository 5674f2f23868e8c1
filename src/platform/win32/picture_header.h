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
// picture data; nothing for other files, or when the header is cut short. Read by hand
// because GDI+ and WIC give the size only after loading, and Wine's decoders decode the
// whole picture at load, so a small file declaring a huge picture would already have cost
// its gigabytes by then.
std::optional<DeclaredSize> DeclaredPictureSize(const ReadAt& read);

// The same for the file at `path`, read with the file functions; nothing also when the file
// cannot be opened.
std::optional<DeclaredSize> DeclaredPictureSizeOfFile(const wchar_t* path);

}  // namespace kt::win32
