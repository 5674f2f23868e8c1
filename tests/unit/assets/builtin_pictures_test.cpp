#include "assets/builtin_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace kt::assets {
namespace {

struct DesignedPicture {
  std::string_view name;
  int width;
  int height;
};

// Every picture the forms show, at the size its element is designed for, and nothing else.
constexpr DesignedPicture kDesigned[] = {
    {"imAid", 800, 400},
    {"imEye", 125, 159},
    {"imWater", 126, 159},
    {"imMove", 127, 159},
    {"imMode0", 32, 32},
    {"imMode1", 32, 32},
    {"imMode2", 32, 32},
    {"imMode3", 32, 32},
    {"imN", 32, 32},
    {"imA", 32, 32},
    {"imErr", 32, 32},
    {"imZ", 32, 32},
    {"imPWD0", 32, 32},
    {"imPWD1", 32, 32},
    {"imPWD2", 32, 32},
    {"cursorHand", 32, 32},
    {"appIcon32", 32, 32},
    {"appIcon16", 16, 16},
    // The settings panel.
    {"cfPanel", 368, 368},
    {"cfWork", 87, 81},
    {"cfRest", 67, 67},
    {"cfClose", 77, 77},
    {"cfExit", 16, 16},
    {"cfView", 16, 16},
    {"cfNaturalBreaks0", 16, 16},
    {"cfNaturalBreaks1", 16, 16},
    {"cfList", 320, 280},
    {"cfAppend", 24, 24},
    {"cfRemove", 24, 24},
    {"cfHide", 24, 24},
};

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 12> kPngEnd = {0,   0,   0,    0,    'I',  'E',
                                                  'N', 'D', 0xae, 0x42, 0x60, 0x82};

std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
         std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

TEST(BuiltinPictures, EveryDesignedPictureIsAWholePngOfItsSize) {
  for (const DesignedPicture& designed : kDesigned) {
    SCOPED_TRACE(std::string(designed.name));
    const BuiltinPicture* picture = FindBuiltinPicture(designed.name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name, designed.name);
    EXPECT_EQ(picture->width, designed.width);
    EXPECT_EQ(picture->height, designed.height);

    const std::span<const std::uint8_t> png = picture->png;
    ASSERT_GT(png.size(), kPngSignature.size() + 25 + kPngEnd.size());
    EXPECT_TRUE(std::ranges::equal(png.first(kPngSignature.size()), kPngSignature));
    // The header chunk's own width and height, and the end chunk last: nothing was cut off.
    EXPECT_EQ(BigEndianAt(png, 16), static_cast<std::uint32_t>(designed.width));
    EXPECT_EQ(BigEndianAt(png, 20), static_cast<std::uint32_t>(designed.height));
    EXPECT_TRUE(std::ranges::equal(png.last(kPngEnd.size()), kPngEnd));
  }
}

TEST(BuiltinPictures, TheTableHoldsEachDesignedNameOnceInOrder) {
  const std::span<const BuiltinPicture> all = AllBuiltinPictures();
  std::set<std::string_view> names;
  for (const BuiltinPicture& picture : all) {
    EXPECT_TRUE(names.insert(picture.name).second) << picture.name;
    EXPECT_EQ(FindBuiltinPicture(picture.name), &picture);
  }
  EXPECT_TRUE(std::ranges::is_sorted(all, {}, &BuiltinPicture::name));
  EXPECT_EQ(all.size(), std::size(kDesigned));
}

TEST(BuiltinPictures, AnUnknownNameFindsNothing) {
  EXPECT_EQ(FindBuiltinPicture(""), nullptr);
  EXPECT_EQ(FindBuiltinPicture("imaid"), nullptr);
  EXPECT_EQ(FindBuiltinPicture("imAid.png"), nullptr);
}

}  // namespace
}  // namespace kt::assets
