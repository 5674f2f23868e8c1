#include "platform/win32/picture_header.h"

#include <algorithm>
#include <array>

namespace kt::win32 {

namespace {

// A JPEG's segments come one after another; none of the files that matter has more than a
// few dozen before its frame header.
constexpr int kMaxJpegSegments = 4096;

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::uint8_t byte : bytes) {
    value = (value << 8) | byte;
  }
  return value;
}

std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i > 0; --i) {
    value = (value << 8) | bytes[i - 1];
  }
  return value;
}

bool ReadExactly(const ReadAt& read, std::uint64_t offset, std::span<std::uint8_t> out) {
  return read(offset, out) == out.size();
}

// Start-of-frame markers: C0 to CF, except C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool IsFrameMarker(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM, RST0 to RST7, SOI.
bool IsStandalone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

std::optional<DeclaredSize> JpegSize(const ReadAt& read) {
  std::uint64_t offset = 2;
  for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
    std::array<std::uint8_t, 2> marker{};
    if (!ReadExactly(read, offset, marker) || marker[0] != 0xFF) {
      return std::nullopt;
    }
    if (marker[1] == 0xFF) {
      ++offset;  // a fill byte before the marker
      continue;
    }
    offset += 2;
    if (IsStandalone(marker[1])) {
      continue;
    }
    if (marker[1] == 0xD9 || marker[1] == 0xDA) {
      return std::nullopt;  // the end, or scan data, before any frame header
    }
    std::array<std::uint8_t, 7> head{};  // length (2), precision (1), height (2), width (2)
    if (!ReadExactly(read, offset, std::span(head).first(2))) {
      return std::nullopt;
    }
    const std::uint32_t length = BigEndian(std::span(head).first(2));
    if (length < 2) {
      return std::nullopt;
    }
    if (IsFrameMarker(marker[1])) {
      if (length < head.size() || !ReadExactly(read, offset, head)) {
        return std::nullopt;
      }
      return DeclaredSize{BigEndian(std::span(head).subspan(5, 2)),
                          BigEndian(std::span(head).subspan(3, 2))};
    }
    offset += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DeclaredSize> DeclaredPictureSize(const ReadAt& read) {
  std::array<std::uint8_t, 26> head{};
  const std::size_t got = read(0, head);
  const std::span<const std::uint8_t> bytes(head.data(), got);
  constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (got >= 24 && std::equal(kPng.begin(), kPng.end(), bytes.begin()) && bytes[12] == 'I' &&
      bytes[13] == 'H' && bytes[14] == 'D' && bytes[15] == 'R') {
    return DeclaredSize{BigEndian(bytes.subspan(16, 4)), BigEndian(bytes.subspan(20, 4))};
  }
  if (got >= 10 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F' && bytes[3] == '8') {
    return DeclaredSize{LittleEndian(bytes.subspan(6, 2)), LittleEndian(bytes.subspan(8, 2))};
  }
  if (got >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
    const std::uint32_t header_size = LittleEndian(bytes.subspan(14, 4));
    if (header_size == 12) {  // the old OS/2 header: 16-bit sizes
      return DeclaredSize{LittleEndian(bytes.subspan(18, 2)), LittleEndian(bytes.subspan(20, 2))};
    }
    // The height is negative for a picture stored top row first.
    const auto width = static_cast<std::int32_t>(LittleEndian(bytes.subspan(18, 4)));
    const auto height = static_cast<std::int32_t>(LittleEndian(bytes.subspan(22, 4)));
    return DeclaredSize{width < 0 ? -static_cast<std::int64_t>(width) : width,
                        height < 0 ? -static_cast<std::int64_t>(height) : height};
  }
  if (got >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
    return JpegSize(read);
  }
  return std::nullopt;
}

}  // namespace kt::win32
