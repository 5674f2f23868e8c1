#include "platform/win32/gdiplus_image_api.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/gdi_picture.h"
#include "platform/win32/gdiplus_session.h"
#include "platform/win32/utf16_text.h"
#include "test_pictures.h"

namespace kt::win32 {
namespace {

using testing::EncodeTwoColourPicture;
using testing::PictureFormat;

// Alpha comes first, fully opaque, as the encoder takes it. DevicePixel drops the alpha, so
// comparisons use 0xFF0000 and 0x0000FF instead.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// Premultiplied BGRA of a decoded picture's device pixel, as 0xRRGGBB.
std::uint32_t DevicePixel(const GdiPicture& picture, int x, int y) {
  return picture.Pixels()[static_cast<std::size_t>(y * picture.DeviceWidth() + x)] & 0xFFFFFF;
}

// Compares blue, green and red separately and lets each be off by up to 40, which absorbs JPEG
// loss and smoothing. 0xFE0000 passes for red; blue does not, as two of its channels are off by
// 255.
bool Near(std::uint32_t rgb, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((rgb >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 40) {
      return false;
    }
  }
  return true;
}

class GdiplusImageApiTest : public ::testing::Test {
 protected:
  std::string WritePicture(const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
    const std::wstring path = folder_.File(name);
    EXPECT_TRUE(testing::WriteFile(path, bytes));
    return Narrow(path);
  }

  GdiplusSession gdiplus_;
  testing::TemporaryFolder folder_;
};

// The fixtures are 120 × 40: red on the left half, blue on the right.
std::string Fixture(const char* name) {
  // The fixture directory is taken as a path on drive Z: written with forward slashes, which the
  // loop turns into backslashes.
  std::string path = std::string("Z:") + KT_FIXTURES_DIR + "/pictures/" + name;
  for (char& c : path) {
    c = c == '/' ? '\\' : c;
  }
  return path;
}

TEST_F(GdiplusImageApiTest, DecodesEachFormatStretchedToTheBoxItIsShownIn) {
  for (const int dpi : {96, 192}) {
    GdiplusImageApi images(nullptr, DisplayScale(dpi));
    for (const char* name :
         {"two_colours.jpg", "two_colours.gif", "two_colours.bmp", "two_colours.png"}) {
      SCOPED_TRACE(std::to_string(dpi) + " " + name);
      const std::string path = Fixture(name);
      ASSERT_TRUE(images.FileExists(path));
      // 120 × 40 is squeezed into 80 × 40, so the proportions are not kept. The colour change
      // moves to x = 40, and the samples at 10 and 70 stay well away from it.
      const DecodedPicture decoded = images.DecodeFile(path, 80, 40);
      ASSERT_TRUE(decoded.picture) << decoded.error_description;
      EXPECT_EQ(decoded.error_number, 0);
      EXPECT_EQ(decoded.picture->Width(), 80);
      EXPECT_EQ(decoded.picture->Height(), 40);
      // A cast to a reference throws if the picture is of another class, which fails the test
      // instead of reading through a bad pointer.
      const auto& gdi = dynamic_cast<const GdiPicture&>(*decoded.picture);
      const int factor = dpi / 96;
      EXPECT_EQ(gdi.DeviceWidth(), 80 * factor);
      EXPECT_EQ(gdi.DeviceHeight(), 40 * factor);
      EXPECT_TRUE(gdi.Opaque());
      EXPECT_TRUE(Near(DevicePixel(gdi, 10 * factor, 20 * factor), 0xFF0000));
      EXPECT_TRUE(Near(DevicePixel(gdi, 70 * factor, 20 * factor), 0x0000FF));
    }
  }
}

TEST_F(GdiplusImageApiTest, APhotographComesOutTheWayUpItsCameraMeant) {
  // The two-colour picture, stored with the Exif orientation "turn a quarter clockwise":
  // red on top, blue below once turned, then stretched to the box.
  // A box larger than the turned picture (it is scaled up) and one smaller (shrunk first).
  GdiplusImageApi images(nullptr, DisplayScale(96));
  for (const auto& [width, height] : {std::pair{80, 40}, std::pair{20, 40}}) {
    SCOPED_TRACE(width);
    const DecodedPicture decoded = images.DecodeFile(Fixture("rotated_right.jpg"), width, height);
    ASSERT_TRUE(decoded.picture) << decoded.error_description;
    const auto& gdi = dynamic_cast<const GdiPicture&>(*decoded.picture);
    EXPECT_EQ(gdi.DeviceWidth(), width);
    EXPECT_EQ(gdi.DeviceHeight(), height);
    // Each row is sampled near both sides, at x = 2 and 17 for the narrow box. Had the picture not
    // been turned, the top right would be blue and the bottom left red.
    for (const int x : {2, width - 3}) {
      EXPECT_TRUE(Near(DevicePixel(gdi, x, 5), 0xFF0000));
      EXPECT_TRUE(Near(DevicePixel(gdi, x, height - 5), 0x0000FF));
    }
  }
}

TEST_F(GdiplusImageApiTest, ADamagedPictureGivesAPictureOrAnErrorButNeverFails) {
  GdiplusImageApi images(nullptr, DisplayScale(96));
  const DecodedPicture decoded = images.DecodeFile(Fixture("truncated.jpg"), 800, 400);
  // Either outcome is accepted, since a decoder may return the part it could read. A picture must
  // still have the full width asked for, and a failure must carry the number for invalid contents.
  if (decoded.picture) {
    EXPECT_EQ(decoded.picture->Width(), 800);
  } else {
    EXPECT_EQ(decoded.error_number, kPictureErrorInvalid);
  }
}

TEST_F(GdiplusImageApiTest, FilesThatAreNotPicturesAreReportedWithTheirNumbers) {
  GdiplusImageApi images(nullptr, DisplayScale(96));
  const std::string garbage = Fixture("not_a_picture.jpg");
  const std::string empty = WritePicture(L"empty.jpg", {});
  // 76 KB declaring 20000 × 20000 pixels, 1.6 GB once decoded: refused unread.
  const std::string bomb = Fixture("bomb_20000x20000.png");
  const std::string missing = Narrow(folder_.File(L"missing.jpg"));
  const std::string folder = Narrow(folder_.Path());

  for (const std::string& path : {garbage, empty, bomb}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(images.FileExists(path));
    const DecodedPicture decoded = images.DecodeFile(path, 800, 400);
    EXPECT_FALSE(decoded.picture);
    EXPECT_EQ(decoded.error_number, kPictureErrorInvalid);
    EXPECT_EQ(decoded.error_description, "Invalid picture");
  }

  EXPECT_FALSE(images.FileExists(missing));
  EXPECT_FALSE(images.FileExists(folder));
  EXPECT_FALSE(images.FileExists(""));
  const DecodedPicture unreadable = images.DecodeFile(missing, 800, 400);
  EXPECT_FALSE(unreadable.picture);
  EXPECT_EQ(unreadable.error_number, kPictureErrorFileUnreadable);
  EXPECT_FALSE(unreadable.error_description.empty());
}

TEST_F(GdiplusImageApiTest, PathsOutsideTheCodePageAreFound) {
  GdiplusImageApi images(nullptr, DisplayScale(96));
  // The name mixes Chinese, accented Latin and a character that takes two UTF-16 units. A legacy
  // code page would lose some of them, and the file would not be found.
  const std::string path =
      WritePicture(L"\u4F11\u606F \u00E9\u00F1 \U0001F600.png",
                   EncodeTwoColourPicture(PictureFormat::kPng, 10, 10, kRed, kBlue));
  EXPECT_TRUE(images.FileExists(path));
  EXPECT_TRUE(images.DecodeFile(path, 10, 10).picture);
}

TEST_F(GdiplusImageApiTest, ALargePhotographLeavesOnlyThePictureOfItsBox) {
  GdiplusImageApi images(nullptr, DisplayScale(96));
  // At four bytes a pixel the full picture takes 96 MB, the box only 1.28 MB.
  const std::string path = WritePicture(
      L"large.jpg", EncodeTwoColourPicture(PictureFormat::kJpeg, 6000, 4000, kRed, kBlue));
  const DecodedPicture decoded = images.DecodeFile(path, 800, 400);
  ASSERT_TRUE(decoded.picture);
  const auto& gdi = dynamic_cast<const GdiPicture&>(*decoded.picture);
  EXPECT_EQ(gdi.DeviceWidth(), 800);
  EXPECT_EQ(gdi.DeviceHeight(), 400);
  BITMAP info{};
  // Asks GDI for the bitmap's real dimensions, so a full-size bitmap behind a small reported size
  // would be noticed.
  ASSERT_NE(GetObjectW(gdi.Bitmap(), sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 800);
  EXPECT_EQ(info.bmHeight, 400);
  EXPECT_TRUE(Near(DevicePixel(gdi, 100, 200), 0xFF0000));
  EXPECT_TRUE(Near(DevicePixel(gdi, 700, 200), 0x0000FF));
}

TEST_F(GdiplusImageApiTest, BuiltinPicturesAreDecodedOnceAndShared) {
  const std::vector<std::uint8_t> png =
      EncodeTwoColourPicture(PictureFormat::kPng, 32, 32, kRed, kBlue);
  // The lookup captures the counter and the bytes by reference, so both are declared before the
  // API that calls it.
  int lookups = 0;
  GdiplusImageApi images(
      [&](std::string_view name) {
        ++lookups;
        return name == "imN" ? std::span<const std::uint8_t>(png) : std::span<const std::uint8_t>();
      },
      DisplayScale(96));
  const SharedPicture first = images.BuiltinPicture("imN");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 32);
  // Compares the pointers: the second request must return the same object, not an equal copy, and
  // the count below shows that the lookup was not asked again.
  EXPECT_EQ(images.BuiltinPicture("imN"), first);
  EXPECT_EQ(lookups, 1);
  // The lookup answers an unknown name with an empty span, which must give no picture.
  EXPECT_FALSE(images.BuiltinPicture("imNothing"));
}

}  // namespace
}  // namespace kt::win32
