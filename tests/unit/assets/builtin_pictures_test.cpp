/*
 * Checks the table of built-in pictures against the list of names and sizes the forms are designed
 * for. The tests look pictures up by name, with or without a language, and compare the PNG bytes,
 * the table's order and the fallback to the source drawing, which is the entry with an empty
 * language. Lookups are compared by address, so a fallback has to give the very same table entry.
 * A picture added, dropped or resized in the table needs the same change in the lists here.
 */
#include "assets/builtin_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kt::assets {
namespace {

// Width and height are in pixels and must agree with both the table entry and the PNG's own
// header.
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

// The eight bytes each PNG file starts with; the line endings among them show up a file that was
// changed as text on its way.
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The end chunk carries no data, so its twelve bytes are the same in each PNG and can be compared
// whole.
constexpr std::array<std::uint8_t, 12> kPngEnd = {0,   0,   0,    0,    'I',  'E',
                                                  'N', 'D', 0xae, 0x42, 0x60, 0x82};

// PNG stores its numbers with the highest byte first. Each byte is widened to 32 unsigned bits
// before the shift, since a plain byte would become a signed int that a shift by 24 can overflow.
// The bytes 0, 0, 3, 0x20 give 3 * 256 + 32 = 800. The caller must make sure that offset + 3 lies
// inside the span.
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
    // 25 is the size of the header chunk: 4 bytes of length, 4 of type, 13 of data and 4 of
    // checksum. With 8 + 25 + 12 = 45 bytes exceeded, the reads below stay inside the span; the
    // assertion ends the test before them otherwise.
    ASSERT_GT(png.size(), kPngSignature.size() + 25 + kPngEnd.size());
    EXPECT_TRUE(std::ranges::equal(png.first(kPngSignature.size()), kPngSignature));
    // The header chunk's own width and height, and the end chunk last: nothing was cut off.
    EXPECT_EQ(BigEndianAt(png, 16), static_cast<std::uint32_t>(designed.width));
    // The signature, the chunk length and the chunk type take 8 + 4 + 4 bytes, so the width is at
    // 16 and the height four bytes later.
    EXPECT_EQ(BigEndianAt(png, 20), static_cast<std::uint32_t>(designed.height));
    EXPECT_TRUE(std::ranges::equal(png.last(kPngEnd.size()), kPngEnd));
  }
}

TEST(BuiltinPictures, TheTableHoldsEachDesignedNameOnceInOrder) {
  const std::span<const BuiltinPicture> all = AllBuiltinPictures();
  std::set<std::pair<std::string_view, std::string_view>> keys;
  std::size_t source_set = 0;
  for (const BuiltinPicture& picture : all) {
    EXPECT_TRUE(keys.insert({picture.language, picture.name}).second)
        << picture.language << "/" << picture.name;
    // The same address, not just the same name: a lookup that fell back to the source drawing
    // would fail here for a translated picture.
    EXPECT_EQ(FindBuiltinPicture(picture.name, picture.language), &picture);
    source_set += picture.language.empty() ? 1 : 0;
  }
  // Ordered by language first and then by name, so the source set, with its empty language, comes
  // before the others.
  EXPECT_TRUE(std::ranges::is_sorted(all, {}, [](const BuiltinPicture& picture) {
    return std::pair(picture.language, picture.name);
  }));
  // Each designed name is looked up in the test above; equal counts then leave no room for a
  // source picture that is not designed.
  EXPECT_EQ(source_set, std::size(kDesigned));
}

// The pictures whose artwork holds words, and the catalogues whose words differ from the
// source texts there (Traditional Chinese writes 眼睛休息 as the source does).
struct WordedPicture {
  std::string_view name;
  bool traditional_differs;
};

constexpr WordedPicture kWorded[] = {
    {"imAid", true}, {"imEye", false}, {"imWater", true}, {"imMove", true}, {"cfPanel", true},
};

TEST(BuiltinPictures, EachLanguageHasItsOwnDrawingOfThePicturesWithWords) {
  for (const WordedPicture& worded : kWorded) {
    SCOPED_TRACE(std::string(worded.name));
    const BuiltinPicture* source = FindBuiltinPicture(worded.name);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->language, "");
    const BuiltinPicture* english = FindBuiltinPicture(worded.name, "en");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->language, "en");
    EXPECT_FALSE(std::ranges::equal(english->png, source->png));
    const BuiltinPicture* traditional = FindBuiltinPicture(worded.name, "zh_TW");
    ASSERT_NE(traditional, nullptr);
    // imEye is the one case without a Traditional Chinese drawing: asking for zh_TW has to give
    // the source's entry, whose language is empty.
    EXPECT_EQ(traditional->language, worded.traditional_differs ? "zh_TW" : "");
  }
}

TEST(BuiltinPictures, ALanguagesDrawingHasTheSourcesSizeAndPicturesWithoutWordsAreShared) {
  for (const BuiltinPicture& picture : AllBuiltinPictures()) {
    if (picture.language.empty()) {
      continue;
    }
    SCOPED_TRACE(std::string(picture.language) + "/" + std::string(picture.name));
    const BuiltinPicture* source = FindBuiltinPicture(picture.name);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(picture.width, source->width);
    EXPECT_EQ(picture.height, source->height);
    // The reverse of the test above: a drawing for a language is allowed only for a picture listed
    // in kWorded.
    EXPECT_TRUE(std::ranges::any_of(
        kWorded, [&](const WordedPicture& worded) { return worded.name == picture.name; }));
  }
  // A language without drawings of its own, and the pictures without words, show the source's.
  EXPECT_EQ(FindBuiltinPicture("imAid", "de"), FindBuiltinPicture("imAid"));
  EXPECT_EQ(FindBuiltinPicture("imMode0", "en"), FindBuiltinPicture("imMode0"));
}

TEST(BuiltinPictures, AnUnknownNameFindsNothing) {
  EXPECT_EQ(FindBuiltinPicture(""), nullptr);
  // Names match exactly, with their case and without a file extension.
  EXPECT_EQ(FindBuiltinPicture("imaid"), nullptr);
  EXPECT_EQ(FindBuiltinPicture("imAid.png"), nullptr);
  // Falling back to the source does not hide an unknown name: with a language given, the result is
  // still null.
  EXPECT_EQ(FindBuiltinPicture("imNone", "en"), nullptr);
}

}  // namespace
}  // namespace kt::assets
