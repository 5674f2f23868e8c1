#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/cairo/cairo_picture.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"

namespace kt::gtk {
namespace {

const std::string kPictures = std::string(KT_FIXTURES_DIR) + "/pictures/";

// Every pixel of the picture's surface, row by row; empty when it has none.
std::vector<unsigned char> Pixels(const SharedPicture& picture) {
  cairo_surface_t* surface = dynamic_cast<const CairoPicture&>(*picture).surface();
  if (surface == nullptr) {
    return {};
  }
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return {data, data + static_cast<std::ptrdiff_t>(stride) * picture->Height()};
}

const CairoPicture& AsCairo(const SharedPicture& picture) {
  return dynamic_cast<const CairoPicture&>(*picture);
}

// Between rests the artwork's pixels go; the next paint finds the very same pixels again.
TEST(PicturePixels, LetGoAndMadeAgainTheyAreTheSamePixels) {
  PixbufImageApi images(1.5);
  const SharedPicture builtin = images.BuiltinPicture("imAid");
  const DecodedPicture file = images.DecodeFile(kPictures + "two_colours.gif", 120, 60);
  ASSERT_NE(builtin, nullptr);
  ASSERT_NE(file.picture, nullptr);
  const std::vector<unsigned char> builtin_before = Pixels(builtin);
  const std::vector<unsigned char> file_before = Pixels(file.picture);

  images.LetPixelsGo();
  EXPECT_FALSE(AsCairo(builtin).HasPixels());
  EXPECT_FALSE(AsCairo(file.picture).HasPixels());
  EXPECT_EQ(builtin->Width(), 800);  // the size stays known without the pixels
  EXPECT_EQ(file.picture->Height(), 90);

  images.MakePixels();
  EXPECT_TRUE(AsCairo(builtin).HasPixels());
  EXPECT_EQ(Pixels(builtin), builtin_before);
  EXPECT_EQ(Pixels(file.picture), file_before);

  // A paint that comes before any preparation (the panel opened by its shortcut) decodes on
  // the spot.
  images.LetPixelsGo();
  EXPECT_EQ(Pixels(file.picture), file_before);
}

// Decoded again from its file, a picture shows what the file holds by then: nothing once the
// file is gone (and no decode is tried again until the next letting go), the new picture when
// the file was replaced.
TEST(PicturePixels, AFileGoneSinceDrawsNothingAndAReplacedOneDrawsItsNewPixels) {
  const std::filesystem::path folder = testing::TempDir() + "picture_pixels";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "picture").string();
  std::filesystem::copy_file(kPictures + "two_colours.bmp", path,
                             std::filesystem::copy_options::overwrite_existing);
  PixbufImageApi images(1);
  const DecodedPicture decoded = images.DecodeFile(path, 30, 20);
  ASSERT_NE(decoded.picture, nullptr);
  const std::vector<unsigned char> first = Pixels(decoded.picture);

  images.LetPixelsGo();
  std::filesystem::remove(path);
  EXPECT_TRUE(Pixels(decoded.picture).empty());
  std::filesystem::copy_file(kPictures + "red40x20.png", path);
  EXPECT_TRUE(Pixels(decoded.picture).empty());  // not tried again within the same showing

  images.LetPixelsGo();
  images.MakePixels();
  const std::vector<unsigned char> replaced = Pixels(decoded.picture);
  EXPECT_EQ(replaced.size(), first.size());
  EXPECT_NE(replaced, first);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kt::gtk
