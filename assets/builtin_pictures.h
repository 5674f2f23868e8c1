#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kt::assets {

// A picture built into the program: a complete PNG file held in memory, named after the
// element that shows it ("imAid", "cfPanel", ...). Width and height are in pixels at 96 dpi.
struct BuiltinPicture {
  std::string_view name;
  int width;
  int height;
  std::span<const std::uint8_t> png;
};

// The picture of that name, or nullptr when there is none. The table lives for the whole run.
const BuiltinPicture* FindBuiltinPicture(std::string_view name);

// Every built-in picture, sorted by name.
std::span<const BuiltinPicture> AllBuiltinPictures();

// The pixel of "cursorHand" that points: the tip of the index finger.
inline constexpr int kHandHotSpotX = 5, kHandHotSpotY = 1;

}  // namespace kt::assets
