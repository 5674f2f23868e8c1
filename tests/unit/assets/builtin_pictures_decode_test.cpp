// Decodes every built-in picture with gdk-pixbuf, the decoder the Linux program draws them
// with, and checks what the eye relies on: clear corners where a picture is rounded, an
// opaque hot spot on a two-colour cursor.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "assets/builtin_pictures.h"

namespace kt::assets {
namespace {

struct PixbufDeleter {
  void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufDeleter>;

// Gives null when the loader cannot be made, or when writing or closing fails, so callers check
// the result before they read pixels. The bytes go in with one write, and a picture that is cut
// short shows up at the close.
Pixbuf Decode(const BuiltinPicture& picture) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) {
    return nullptr;
  }
  const bool written =
      gdk_pixbuf_loader_write(loader, picture.png.data(), picture.png.size(), nullptr) != 0;
  // Closed even after a failed write, since a loader must be closed before its last reference
  // goes.
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != 0;
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The loader owns the pixbuf it hands out. Without a reference of its own the result would be
  // freed with the loader below.
  if (pixbuf != nullptr) {
    g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return Pixbuf(pixbuf);
}

struct Rgba {
  int red;
  int green;
  int blue;
  int alpha;
};

// The caller keeps x and y inside the picture; nothing here checks them.
Rgba PixelAt(GdkPixbuf* pixbuf, int x, int y) {
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  // Rows may be padded at the end, so the step from row to row is the rowstride and not width
  // times channels.
  const guint8* pixel = pixels + y * gdk_pixbuf_get_rowstride(pixbuf) + x * channels;
  // Without an alpha channel there is no fourth byte to read, and the pixel counts as opaque.
  return {pixel[0], pixel[1], pixel[2], gdk_pixbuf_get_has_alpha(pixbuf) ? pixel[3] : 255};
}

TEST(BuiltinPicturesDecoded, EveryPictureDecodesAtItsSize) {
  for (const BuiltinPicture& picture : AllBuiltinPictures()) {
    SCOPED_TRACE(std::string(picture.name));
    const Pixbuf pixbuf = Decode(picture);
    // An assertion, not an expectation: the lines below would use a null pixbuf.
    ASSERT_NE(pixbuf, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf.get()), picture.width);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf.get()), picture.height);
  }
}

TEST(BuiltinPicturesDecoded, RoundedPicturesHaveClearCornersAndAnOpaqueMiddle) {
  for (std::string_view name : {"imEye", "imWater", "imMove", "cfPanel", "cfList", "cfClose",
                                "cfAppend", "cfRemove", "cfHide", "appIcon32", "appIcon16"}) {
    SCOPED_TRACE(std::string(name));
    const BuiltinPicture* picture = FindBuiltinPicture(name);
    ASSERT_NE(picture, nullptr);
    const Pixbuf pixbuf = Decode(*picture);
    ASSERT_NE(pixbuf, nullptr);
    // The last column and row, counted from 0: a picture 125 wide and 159 high has its corner at
    // 124, 158 and its middle at 62, 79.
    const int right = picture->width - 1;
    const int bottom = picture->height - 1;
    EXPECT_EQ(PixelAt(pixbuf.get(), 0, 0).alpha, 0);
    EXPECT_EQ(PixelAt(pixbuf.get(), right, 0).alpha, 0);
    EXPECT_EQ(PixelAt(pixbuf.get(), 0, bottom).alpha, 0);
    EXPECT_EQ(PixelAt(pixbuf.get(), right, bottom).alpha, 0);
    EXPECT_EQ(PixelAt(pixbuf.get(), picture->width / 2, picture->height / 2).alpha, 255);
  }
}

TEST(BuiltinPicturesDecoded, TheHandCursorIsTwoColouredAndPointsWithItsHotSpot) {
  const BuiltinPicture* picture = FindBuiltinPicture("cursorHand");
  ASSERT_NE(picture, nullptr);
  const Pixbuf pixbuf = Decode(*picture);
  ASSERT_NE(pixbuf, nullptr);
  int opaque = 0;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const Rgba pixel = PixelAt(pixbuf.get(), x, y);
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      // A two-colour cursor has no half-clear pixels, so smoothed edges fail here.
      ASSERT_TRUE(pixel.alpha == 0 || pixel.alpha == 255);
      if (pixel.alpha == 255) {
        ++opaque;
        const bool black = pixel.red == 0 && pixel.green == 0 && pixel.blue == 0;
        const bool white = pixel.red == 255 && pixel.green == 255 && pixel.blue == 255;
        ASSERT_TRUE(black || white);
      }
    }
  }
  // Guards against a blank picture, which would pass every check in the loop.
  EXPECT_GT(opaque, 100);
  // The hot spot is the finger's tip: opaque, with nothing opaque above it.
  EXPECT_EQ(PixelAt(pixbuf.get(), kHandHotSpotX, kHandHotSpotY).alpha, 255);
  // Needs a hot spot at least one row below the top edge, or the pixel read would lie before the
  // picture's data.
  EXPECT_EQ(PixelAt(pixbuf.get(), kHandHotSpotX, kHandHotSpotY - 1).alpha, 0);
}

}  // namespace
}  // namespace kt::assets
