#include "platform/win32/exif_orientation.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt::win32 {
namespace {

// A JPEG head: SOI, then an APP1 Exif segment holding one IFD entry (`tag`, `type`, `value`)
// in the given byte order, then the start of the picture data.
std::vector<std::uint8_t> JpegHead(bool big_endian,
                                   std::uint16_t tag,
                                   std::uint16_t type,
                                   std::uint16_t value) {
  std::vector<std::uint8_t> tiff;
  const auto u16 = [&](std::uint16_t v) {
    const auto hi = static_cast<std::uint8_t>(v >> 8);
    const auto lo = static_cast<std::uint8_t>(v & 0xFF);
    tiff.push_back(big_endian ? hi : lo);
    tiff.push_back(big_endian ? lo : hi);
  };
  const auto u32 = [&](std::uint32_t v) {
    u16(static_cast<std::uint16_t>(big_endian ? v >> 16 : v & 0xFFFF));
    u16(static_cast<std::uint16_t>(big_endian ? v & 0xFFFF : v >> 16));
  };
  tiff.push_back(big_endian ? 'M' : 'I');
  tiff.push_back(big_endian ? 'M' : 'I');
  u16(42);
  u32(8);
  u16(1);
  u16(tag);
  u16(type);
  u32(1);
  u16(value);
  u16(0);
  u32(0);
  std::vector<std::uint8_t> head = {0xFF, 0xD8, 0xFF, 0xE1};
  const std::size_t length = 2 + 6 + tiff.size();
  head.push_back(static_cast<std::uint8_t>(length >> 8));
  head.push_back(static_cast<std::uint8_t>(length & 0xFF));
  for (const char c : {'E', 'x', 'i', 'f', '\0', '\0'}) {
    head.push_back(static_cast<std::uint8_t>(c));
  }
  head.insert(head.end(), tiff.begin(), tiff.end());
  head.insert(head.end(), {0xFF, 0xDA, 0x00, 0x02});
  return head;
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrderAndIgnoresWhatIsNotIt) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> head;
    int expected;
  } cases[] = {
      {"Intel order", JpegHead(false, 0x0112, 3, 6), 6},
      {"Motorola order", JpegHead(true, 0x0112, 3, 8), 8},
      {"another tag", JpegHead(true, 0x0110, 3, 6), 1},
      {"a long instead of a short", JpegHead(false, 0x0112, 4, 6), 1},
      {"out of range", JpegHead(false, 0x0112, 3, 9), 1},
      {"no JPEG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A}, 1},
      {"JPEG without Exif", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xDA}, 1},
      {"nothing", {}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExifOrientation(c.head), c.expected) << c.what;
  }
}

TEST(ExifOrientation, CutOffHeadsGiveTheDefault) {
  const std::vector<std::uint8_t> head = JpegHead(false, 0x0112, 3, 3);
  ASSERT_EQ(ExifOrientation(head), 3);
  for (std::size_t length = 0; length < head.size() - 4; ++length) {
    const std::span<const std::uint8_t> cut(head.data(), length);
    const int orientation = ExifOrientation(cut);
    EXPECT_TRUE(orientation == 1 || orientation == 3) << length;
  }
}

}  // namespace
}  // namespace kt::win32
