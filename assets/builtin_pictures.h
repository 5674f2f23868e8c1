#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kt::assets {

// A picture built into the program: a complete PNG file held in memory, named after the
// element that shows it ("imAid", "cfPanel", ...). Width and height are in pixels at 96 dpi.
struct BuiltinPicture {
  std::string_view name;
  // The catalogue whose texts the artwork holds, by its name ("en", "zh_TW"); "" for the source
  // set, whose texts are the Simplified Chinese of the sources and which holds every picture.
  std::string_view language;
  int width;
  int height;
  std::span<const std::uint8_t> png;
};

// The picture of that name as the catalogue `language` ("en", "zh_TW", "" for the source
// texts) shows it: the language's own drawing where its texts differ, else the source set's.
// nullptr when there is no picture of that name. The table lives for the whole run.
const BuiltinPicture* FindBuiltinPicture(std::string_view name, std::string_view language = {});

// Every built-in picture, the source set first, then each language's; by name within each.
std::span<const BuiltinPicture> AllBuiltinPictures();

// The pixel of "cursorHand" that points: the tip of the index finger.
inline constexpr int kHandHotSpotX = 5, kHandHotSpotY = 1;

}  // namespace kt::assets
