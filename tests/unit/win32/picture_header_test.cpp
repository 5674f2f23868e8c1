/*
 * Builds the first bytes of picture files in memory and checks the width and height that
 * DeclaredPictureSize reads from them without decoding. The function fetches bytes through a
 * callback taking an offset and a buffer, which SizeOf serves from a vector. Headers that are cut
 * short, malformed or of no known format must give no size.
 */
#include "platform/win32/picture_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kt::win32 {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> bytes;
  for (int value : values) {
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

// The left side is taken by value and extended, so a shared head such as kPngHead stays unchanged.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                    const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::optional<DeclaredSize> SizeOf(const std::vector<std::uint8_t>& file) {
  return DeclaredPictureSize([&](std::uint64_t offset, std::span<std::uint8_t> out) {
    // Tested first, because the subtraction below would wrap around for an offset past the end.
    if (offset >= file.size()) {
      return std::size_t{0};
    }
    // Near the end fewer bytes are returned than asked for: the PNG cut short has 18 bytes, so 8
    // bytes wanted at offset 16 yield 2.
    const std::size_t count = std::min<std::size_t>(out.size(), file.size() - offset);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), count, out.begin());
    return count;
  });
}

const std::vector<std::uint8_t> kPngHead =
    Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
// An APP1 segment of 300 bytes (an Exif block, say) before the frame header.
const std::vector<std::uint8_t> kJpegApp =
    Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x01, 0x2C}) + std::vector<std::uint8_t>(298, 0);

TEST(DeclaredPictureSize, ReadsTheHeaderOfEachFormatTheProgramOffers) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::optional<std::int64_t> width, height;
  };
  // Byte order differs by format: PNG stores 20000 as 4E 20, GIF stores 60000 as 60 EA. The BMP
  // height E0 B1 FF FF is -20000, reported as positive. A JPEG frame header gives the height
  // before the width, and the segment length 0x012C in kJpegApp counts its own two bytes, hence
  // 298 zeros. Cases with empty optionals expect no size.
  const Case kCases[] = {
      {"png", kPngHead + Bytes({0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 1, 0, 0, 0, 0}), 20000, 20000},
      {"gif", Bytes({'G', 'I', 'F', '8', '9', 'a', 0x60, 0xEA, 0x10, 0x27}), 60000, 10000},
      {"bmp", Bytes({'B', 'M', 0, 0, 0, 0,    0,    0, 0, 0,    54,   0,    0,
                     0,   40,  0, 0, 0, 0x20, 0x4E, 0, 0, 0xE0, 0xB1, 0xFF, 0xFF}),
       20000, 20000},  // stored top row first: a negative height
      {"os/2 bmp", Bytes({'B', 'M', 0, 0, 0, 0,    0, 0,    0, 0, 26, 0,  0,
                          0,   12,  0, 0, 0, 0x78, 0, 0x28, 0, 1, 0,  24, 0}),
       120, 40},
      {"jpeg after an exif segment and fill bytes",
       kJpegApp + Bytes({0xFF, 0xFF, 0xC2, 0, 17, 8, 0xEA, 0x60, 0xEA, 0x60, 3}), 60000, 60000},
      {"jpeg without a frame header", kJpegApp + Bytes({0xFF, 0xDA, 0, 2}), {}, {}},
      {"jpeg cut short in a segment", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x01}), {}, {}},
      {"jpeg with a segment length below two", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0, 1, 0}), {}, {}},
      {"png cut short", kPngHead + Bytes({0, 0}), {}, {}},
      {"text", Bytes({'h', 'e', 'l', 'l', 'o'}), {}, {}},
      {"empty", {}, {}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<DeclaredSize> size = SizeOf(c.file);
    // Must hold before the values are read. The width alone decides, as each case gives both
    // dimensions or neither.
    ASSERT_EQ(size.has_value(), c.width.has_value());
    if (size) {
      EXPECT_EQ(size->width, *c.width);
      EXPECT_EQ(size->height, *c.height);
    }
  }
}

}  // namespace
}  // namespace kt::win32
