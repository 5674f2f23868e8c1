/*
 * Walks the segments at the start of a JPEG until it meets the Exif one, then reads the
 * orientation tag from the TIFF structure inside. Each offset taken from the data is checked
 * against the span before it is read, and whatever does not fit ends the search with 1.
 */
#include "platform/win32/exif_orientation.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kt::win32 {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

class TiffReader {
 public:
  TiffReader(std::span<const std::uint8_t> tiff, bool big_endian)
      : tiff_(tiff), big_endian_(big_endian) {}

  // Written as a subtraction, after the first test has ruled out a negative result, so that a huge
  // offset or length cannot wrap round and pass.
  bool Has(std::size_t offset, std::size_t length) const {
    return offset <= tiff_.size() && length <= tiff_.size() - offset;
  }
  std::uint16_t U16(std::size_t offset) const {
    const auto a = static_cast<std::uint16_t>(tiff_[offset]);
    const auto b = static_cast<std::uint16_t>(tiff_[offset + 1]);
    return static_cast<std::uint16_t>(big_endian_ ? (a << 8) | b : (b << 8) | a);
  }
  // Neither this nor U16 checks the range; the caller does so first. Little-endian bytes 08 00 00
  // 00 give high 0 and low 8, so 8.
  std::uint32_t U32(std::size_t offset) const {
    const std::uint32_t high = U16(big_endian_ ? offset : offset + 2);
    const std::uint32_t low = U16(big_endian_ ? offset + 2 : offset);
    return (high << 16) | low;
  }

 private:
  std::span<const std::uint8_t> tiff_;
  bool big_endian_;
};

int OrientationInTiff(std::span<const std::uint8_t> tiff) {
  if (tiff.size() < 8) {
    return 1;
  }
  bool big_endian = false;
  if (tiff[0] == 'M' && tiff[1] == 'M') {
    big_endian = true;
  } else if (tiff[0] != 'I' || tiff[1] != 'I') {
    return 1;
  }
  const TiffReader reader(tiff, big_endian);
  if (reader.U16(2) != 42) {
    return 1;
  }
  const std::size_t ifd = reader.U32(4);
  if (!reader.Has(ifd, 2)) {
    return 1;
  }
  const std::size_t count = reader.U16(ifd);
  for (std::size_t i = 0; i < count; ++i) {
    // The directory is a two-byte count followed by entries of 12 bytes: with ifd at 8, the first
    // entry is at 10 and the second at 22.
    const std::size_t entry = ifd + 2 + i * 12;
    if (!reader.Has(entry, 12)) {
      return 1;
    }
    if (reader.U16(entry) == kOrientationTag) {
      if (reader.U16(entry + 2) != kShortType) {
        return 1;
      }
      // A single short sits in the first two bytes of the entry's four-byte value field, in either
      // byte order.
      const int value = reader.U16(entry + 8);
      return value >= 1 && value <= 8 ? value : 1;
    }
  }
  return 1;
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> head) {
  if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8) {
    return 1;
  }
  std::size_t at = 2;
  while (at + 4 <= head.size() && head[at] == 0xFF) {
    const std::uint8_t marker = head[at + 1];
    if (marker == 0xDA || marker == 0xD9) {
      break;  // the picture data starts: no Exif segment came before it
    }
    // The length is big-endian and counts its own two bytes but not the marker: 00 10 is 16, so
    // the payload has 14 bytes and the next marker is 18 bytes on.
    const std::size_t length = (static_cast<std::size_t>(head[at + 2]) << 8) | head[at + 3];
    if (length < 2 || at + 2 + length > head.size()) {
      break;
    }
    const std::span<const std::uint8_t> payload = head.subspan(at + 4, length - 2);
    static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (marker == 0xE1 && payload.size() > sizeof(kExif) &&
        std::equal(std::begin(kExif), std::end(kExif), payload.begin())) {
      return OrientationInTiff(payload.subspan(sizeof(kExif)));
    }
    at += 2 + length;
  }
  return 1;
}

}  // namespace kt::win32
