/*
 * Decodes fixture files, a JPEG written on the spot and a built-in picture through PixbufImageApi,
 * then checks size, colour or error. The scale is given to the constructor and the box to
 * DecodeFile, whose result carries either a picture or an error number and description. Colours
 * are read straight from the memory of the Cairo surface behind the picture, by helpers that do
 * not check for a missing picture, so tests assert that there is one before they sample it.
 * Colours are compared with a small tolerance, sizes exactly.
 */
#include "platform/linux/pixbuf/pixbuf_image_api.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/linux/cairo/cairo_picture.h"

namespace kt::gtk {
namespace {

const std::string kPictures = std::string(KT_FIXTURES_DIR) + "/pictures/";

// The colour of a decoded picture's middle pixel, as 0xRRGGBB.
std::uint32_t MiddleColour(const SharedPicture& picture) {
  // The cast to a reference throws std::bad_cast for another kind of picture, so the test fails
  // there instead of reading foreign memory.
  const auto& cairo_picture = dynamic_cast<const CairoPicture&>(*picture);
  cairo_surface_t* surface = cairo_picture.surface();
  // Cairo requires a flush before the pixel memory is read directly, or drawing still pending
  // might be missing from it.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The stride counts bytes and may include padding, so the row is found on the byte pointer
  // before the cast to 32-bit pixels. For 800 × 400 this is row 200, and the pixel taken is number
  // 400.
  const auto* row = reinterpret_cast<const std::uint32_t*>(data + (picture->Height() / 2) * stride);
  // The mask drops the top byte, which holds alpha or nothing in Cairo's 32-bit RGB formats.
  return row[picture->Width() / 2] & 0xFFFFFFu;
}

// Channels are compared one by one, since JPEG compression and scaling may shift each a little.
// Against 0xC82828, 0xC22E28 passes with differences of 6, 6 and 0, while 0xC12828 fails because
// red is 7 off.
bool Near(std::uint32_t colour, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((colour >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 6) {
      return false;
    }
  }
  return true;
}

TEST(PixbufImageApi, DecodesEachFormatStretchedToTheBoxTimesTheScale) {
  struct Case {
    const char* file;
    double scale;
    int box_width;
    int box_height;
    std::uint32_t colour;
  };
  // The boxes mostly keep the files' 2:1 shape; 30 × 60 and 10 × 10 do not, and show that the
  // picture is stretched rather than fitted inside.
  const Case cases[] = {
      {"red40x20.png", 1, 800, 400, 0xC82828},    {"green40x20.gif", 1, 800, 400, 0x28C828},
      {"blue40x20.bmp", 1, 30, 60, 0x2828C8},     {"yellow40x20.jpg", 1, 800, 400, 0xC8C828},
      {"yellow40x20.jpg", 2, 800, 400, 0xC8C828}, {"red40x20.png", 1.5, 10, 10, 0xC82828},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(" at ") + std::to_string(c.scale));
    PixbufImageApi images(c.scale);
    const DecodedPicture decoded = images.DecodeFile(kPictures + c.file, c.box_width, c.box_height);
    ASSERT_NE(decoded.picture, nullptr);
    EXPECT_EQ(decoded.error_number, 0);
    // The cast cuts off fractions, but no case has one: 10 × 1.5 is exactly 15, and 800 × 2 is
    // 1600.
    EXPECT_EQ(decoded.picture->Width(), static_cast<int>(c.box_width * c.scale));
    EXPECT_EQ(decoded.picture->Height(), static_cast<int>(c.box_height * c.scale));
    EXPECT_TRUE(Near(MiddleColour(decoded.picture), c.colour))
        << std::hex << MiddleColour(decoded.picture);
  }
}

TEST(PixbufImageApi, ALargePhotographComesOutAtTheBoxSize) {
  // A camera-sized JPEG, written here so the repository holds no large file.
  GdkPixbuf* photo = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 4000, 3000);
  ASSERT_NE(photo, nullptr);
  // The fill colour is 0xRRGGBBAA; the last byte has no effect on a pixbuf without alpha, so
  // 0x3060A0 is expected back.
  gdk_pixbuf_fill(photo, 0x3060A0FF);
  gchar* folder = g_dir_make_tmp("kt-photo-XXXXXX", nullptr);
  ASSERT_NE(folder, nullptr);
  const std::string path = std::string(folder) + "/photo.jpg";
  ASSERT_TRUE(gdk_pixbuf_save(photo, path.c_str(), "jpeg", nullptr, "quality", "80", nullptr));
  g_object_unref(photo);

  PixbufImageApi images(1);
  const DecodedPicture decoded = images.DecodeFile(path, 800, 400);
  ASSERT_NE(decoded.picture, nullptr);
  EXPECT_EQ(decoded.picture->Width(), 800);
  EXPECT_EQ(decoded.picture->Height(), 400);
  EXPECT_TRUE(Near(MiddleColour(decoded.picture), 0x3060A0));
  // The file goes first, because g_rmdir removes only an empty folder.
  g_unlink(path.c_str());
  g_rmdir(folder);
  g_free(folder);
}

// The colour at (x, y) of a decoded picture, as 0xRRGGBB.
std::uint32_t ColourAt(const SharedPicture& picture, int x, int y) {
  const auto& cairo_picture = dynamic_cast<const CairoPicture&>(*picture);
  cairo_surface_t* surface = cairo_picture.surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Here y steps in bytes and x in whole pixels. Neither is checked, so the caller must stay
  // inside the picture.
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
}

TEST(PixbufImageApi, APhotographComesOutTheWayUpItsCameraMeant) {
  // The two-colour picture, stored with the Exif orientation "turn a quarter clockwise":
  // red on top, blue below once turned, then stretched to the box.
  PixbufImageApi images(1);
  for (const auto& [width, height] : {std::pair{80, 40}, std::pair{20, 40}}) {
    SCOPED_TRACE(width);
    const DecodedPicture decoded =
        images.DecodeFile(kPictures + "rotated_right.jpg", width, height);
    ASSERT_NE(decoded.picture, nullptr) << decoded.error_description;
    EXPECT_EQ(decoded.picture->Width(), width);
    EXPECT_EQ(decoded.picture->Height(), height);
    // Sampling near both side edges tells a turned picture from an unturned one, whose colours
    // would lie side by side: one of the two columns would then have the wrong colour at the top.
    // With a height of 40, rows 5 and 35 also keep clear of the blended border in the middle.
    for (const int x : {2, width - 3}) {
      EXPECT_TRUE(Near(ColourAt(decoded.picture, x, 5), 0xFF0000))
          << std::hex << ColourAt(decoded.picture, x, 5);
      EXPECT_TRUE(Near(ColourAt(decoded.picture, x, height - 5), 0x0000FF))
          << std::hex << ColourAt(decoded.picture, x, height - 5);
    }
  }
}

// A 76 KB PNG declaring 20000 × 20000 pixels would decode to 1.2 GB: refused unread.
TEST(PixbufImageApi, FilesThatAreNoPicturesGiveTheInvalidPictureError) {
  PixbufImageApi images(1);
  for (const char* file : {"corrupt.jpg", "text.jpg", "bomb_20000x20000.png"}) {
    SCOPED_TRACE(file);
    const std::string path = kPictures + file;
    // The file is found, so the error below comes from its contents and not from a wrong path.
    EXPECT_TRUE(images.FileExists(path));
    const DecodedPicture decoded = images.DecodeFile(path, 800, 400);
    EXPECT_EQ(decoded.picture, nullptr);
    EXPECT_EQ(decoded.error_number, kPictureErrorInvalid);
    EXPECT_EQ(decoded.error_description, "Invalid picture");
  }
}

TEST(PixbufImageApi, AFileThatCannotBeReadGivesTheFileAccessError) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  gchar* folder = g_dir_make_tmp("kt-unreadable-XXXXXX", nullptr);
  ASSERT_NE(folder, nullptr);
  const std::string path = std::string(folder) + "/locked.png";
  ASSERT_TRUE(g_file_set_contents(path.c_str(), "x", 1, nullptr));
  // Mode 0 denies reading even to the owner. Deleting the file later still works, as that depends
  // on the folder's permissions.
  g_chmod(path.c_str(), 0);
  PixbufImageApi images(1);
  const DecodedPicture decoded = images.DecodeFile(path, 800, 400);
  EXPECT_EQ(decoded.picture, nullptr);
  EXPECT_EQ(decoded.error_number, kPictureErrorFileUnreadable);
  g_unlink(path.c_str());
  g_rmdir(folder);
  g_free(folder);
}

TEST(PixbufImageApi, FileExistsOnlyForFiles) {
  PixbufImageApi images(1);
  EXPECT_TRUE(images.FileExists(kPictures + "red40x20.png"));
  EXPECT_FALSE(images.FileExists(kPictures + "missing.png"));
  // A folder does not count, even though the path exists.
  EXPECT_FALSE(images.FileExists(kPictures));
  EXPECT_FALSE(images.FileExists(""));
}

TEST(PixbufImageApi, BuiltinPicturesAreDecodedOnceAtTheirSize) {
  PixbufImageApi images(2);
  const SharedPicture chart = images.BuiltinPicture("imAid");
  ASSERT_NE(chart, nullptr);
  // Built-in pictures keep their own size whatever the scaling; the painter stretches them.
  EXPECT_EQ(chart->Width(), 800);
  // Had the scale of 2 been applied, the size would be 1600 × 800.
  EXPECT_EQ(chart->Height(), 400);
  // Asking again must give the same object, not an equal copy.
  EXPECT_EQ(images.BuiltinPicture("imAid"), chart);
  EXPECT_EQ(images.BuiltinPicture("noSuchPicture"), nullptr);
}

}  // namespace
}  // namespace kt::gtk
