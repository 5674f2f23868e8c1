/*
 * Paints onto a cairo image in memory and reads single pixels back, so that lines, fills, pictures
 * and text are checked by colour and place without a window. A test hands Canvas::Draw a lambda
 * that works in form pixels; At takes device pixels, so positions are multiplied by the scale
 * before they are looked up. The background is black, and a pixel that reads 0 counts as
 * untouched. The FontChoice tests at the end check which installed families stand in for the
 * requested faces, and depend on the fonts of the machine.
 */
#include "platform/linux/cairo/cairo_painter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/linux/cairo/cairo_picture.h"
#include "platform/linux/cairo/font_choice.h"
#include "platform/linux/cairo/pango_text_measurer.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"

namespace kt::gtk {
namespace {

constexpr Color kGreen{0, 128, 0};
constexpr Color kTips{128, 128, 255};

// An image the size of `width` × `height` form pixels at `scale`, black, painted by `paint`.
class Canvas {
 public:
  Canvas(int width, int height, double scale)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                            static_cast<int>(width * scale),
                                            static_cast<int>(height * scale))) {
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
    // Set after the black fill, so that from here on the painter's form pixels become `scale`
    // device pixels each way.
    cairo_scale(cr_, scale, scale);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  template <typename Paint>
  void Draw(PangoText& text, Paint paint) {
    CairoPainter painter(cr_, text);
    paint(painter);
    // Cairo asks for a flush before the image's memory is read directly, as At does; drawing still
    // pending could otherwise be missed.
    cairo_surface_flush(surface_);
  }
  // The device pixel at (x, y) as 0xRRGGBB.
  std::uint32_t At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The stride counts bytes and may exceed the row's pixels, so the row is found on the byte
    // pointer before the cast. RGB24 keeps each pixel in a 32-bit word whose top byte is unused,
    // hence the mask.
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
  }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

TEST(CairoPainter, AxisLinesCoverWholePixelsFromStartUpToTheEnd) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    PangoText text;
    Canvas canvas(100, 40, scale);
    canvas.Draw(text, [](Painter& p) {
      // The line lies below its coordinate instead of straddling it, and its end is exclusive. At
      // scale 2 it fills device columns 0 to 73 and rows 40 and 41, so column 74 and rows 39 and
      // 42 must stay black.
      p.DrawLine(0, 20, 37, 20, 1, kGreen);  // the progress line
      p.DrawLine(60, 5, 60, 15, 1, kGreen);  // a vertical one
    });
    const int s = static_cast<int>(scale);
    EXPECT_EQ(canvas.At(0, 20 * s), 0x008000u);
    EXPECT_EQ(canvas.At(37 * s - 1, 20 * s + s - 1), 0x008000u);
    EXPECT_EQ(canvas.At(37 * s, 20 * s), 0u);
    EXPECT_EQ(canvas.At(10 * s, 20 * s - 1), 0u);
    EXPECT_EQ(canvas.At(10 * s, 21 * s), 0u);
    EXPECT_EQ(canvas.At(60 * s, 5 * s), 0x008000u);
    EXPECT_EQ(canvas.At(60 * s, 15 * s), 0u);
    EXPECT_EQ(canvas.At(61 * s, 10 * s), 0u);
  }
}

TEST(CairoPainter, FillsRectanglesAndRoundedOnes) {
  PangoText text;
  Canvas canvas(100, 100, 1);
  canvas.Draw(text, [](Painter& p) {
    p.FillRect({10, 10, 20, 20}, {255, 0, 0});
    p.FillRoundedRect({50, 50, 40, 40}, 10, {0, 0, 255});
  });
  EXPECT_EQ(canvas.At(10, 10), 0xFF0000u);
  EXPECT_EQ(canvas.At(29, 29), 0xFF0000u);
  EXPECT_EQ(canvas.At(30, 30), 0u);
  EXPECT_EQ(canvas.At(70, 70), 0x0000FFu);
  // With radius 10 the arc's centre is (60, 60), and this pixel's middle is about 13.4 away from
  // it. The middle of the top edge, checked next, is straight and must be filled.
  EXPECT_EQ(canvas.At(50, 50), 0u);  // the rounded corner leaves the background
  EXPECT_EQ(canvas.At(70, 50), 0x0000FFu);
}

TEST(CairoPainter, StretchesAPictureToItsBoxAndKeepsTransparentPartsClear) {
  PixbufImageApi images(1);
  const SharedPicture water = images.BuiltinPicture("imWater");  // rounded, clear corners
  const SharedPicture red =
      images.DecodeFile(std::string(KT_FIXTURES_DIR) + "/pictures/red40x20.png", 40, 20).picture;
  ASSERT_NE(water, nullptr);
  ASSERT_NE(red, nullptr);
  PangoText text;
  Canvas canvas(300, 200, 1);
  canvas.Draw(text, [&](Painter& p) {
    // The 40×20 picture must fill columns 150 to 269 and rows 20 to 99. The checks sit one pixel
    // inside two opposite corners, away from edges that smoothing may blend, and just outside the
    // right and bottom sides.
    p.DrawPicture(*red, {150, 20, 120, 80});
    p.DrawPicture(
        *water, {0, 0, static_cast<double>(water->Width()), static_cast<double>(water->Height())});
  });
  EXPECT_EQ(canvas.At(151, 21), 0xC82828u);
  EXPECT_EQ(canvas.At(268, 98), 0xC82828u);
  EXPECT_EQ(canvas.At(272, 50), 0u);
  EXPECT_EQ(canvas.At(150, 101), 0u);
  EXPECT_EQ(canvas.At(0, 0), 0u);
  EXPECT_NE(canvas.At(63, 80), 0u);
}

TEST(CairoPainter, DrawsTextInsideTheBoxItWasMeasuredAt) {
  const std::string tip = "连续工作了2秒钟，您休息一下吧～";
  // 11.25 points are 15 pixels at 96 dots to the inch, so the full-width characters alone take
  // about 225, within the bounds below.
  const FontSpec font{"宋体", 11.25, false};
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    PangoText text;
    PangoTextMeasurer measurer(text);
    const SizeF size = measurer.MeasureText(tip, font);
    // Fifteen characters of 15 pixels, and one line.
    EXPECT_GT(size.width, 180);
    EXPECT_LT(size.width, 260);
    EXPECT_GT(size.height, 12);
    EXPECT_LT(size.height, 24);
    Canvas canvas(400, 60, scale);
    const double left = 50;
    const double top = 20;
    canvas.Draw(text, [&](Painter& p) { p.DrawText(tip, font, kTips, left, top); });
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.At(x, y) == 0) {
          continue;
        }
        const double fx = x / scale;
        const double fy = y / scale;
        // One form pixel of slack on each side allows for smoothed glyph edges. Dividing by the
        // scale first keeps that slack the same at both scales.
        const bool in_box = fx >= left - 1 && fx < left + size.width + 1 && fy >= top - 1 &&
                            fy < top + size.height + 1;
        (in_box ? inside : outside)++;
      }
    }
    // Shows that text was drawn at all; a blank canvas would also have nothing outside the box.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
  }
}

TEST(CairoPainter, PicturesOfAnotherPainterAreLeftOut) {
  // A picture that carries a size but no pixels this painter could use. Drawing it must leave the
  // canvas black and must not crash.
  class ForeignPicture : public PictureData {
   public:
    int Width() const override { return 10; }
    int Height() const override { return 10; }
  };
  PangoText text;
  Canvas canvas(20, 20, 1);
  canvas.Draw(text, [](Painter& p) { p.DrawPicture(ForeignPicture(), {0, 0, 20, 20}); });
  EXPECT_EQ(canvas.At(5, 5), 0u);
}

TEST(FontChoice, SongFacesResolveToAnInstalledChineseFace) {
  for (const char* face : {"宋体", "SimSun", "simsun"}) {
    EXPECT_TRUE(IsSongFace(face)) << face;
  }
  EXPECT_FALSE(IsSongFace("Arial"));
  const std::string family = FindSongFamily();
  // The machine's set-up installs fonts-arphic-uming; SimSun wins where it is installed.
  EXPECT_TRUE(family == "SimSun" || family.find("UMing") != std::string::npos) << family;
  FontChoice choice;
  EXPECT_EQ(choice.FamilyFor("宋体"), family);
  EXPECT_EQ(choice.FamilyFor("Arial"), "Arial");
}

TEST(FontChoice, LatinTextsTakeASansSerifFaceBeforeTheSongFace) {
  FontChoice choice(TextWriting::kLatin);
  const std::string latin = FindLatinFamily();
  ASSERT_FALSE(latin.empty());
  // Pango tries the families of a comma-separated list in order, so characters the Latin face
  // lacks can still come from the Song face.
  EXPECT_EQ(choice.FamilyFor("宋体"), latin + "," + FindSongFamily());
  EXPECT_EQ(choice.FamilyFor("Arial"), "Arial");
}

// The English texts no longer come in the Song face's evenly spaced Latin letters: an "i" is
// narrower than an "m" in the face Latin texts get.
TEST(FontChoice, LatinTextsAreNotSpacedLikeATypewriter) {
  for (const TextWriting writing : {TextWriting::kChinese, TextWriting::kLatin}) {
    PangoText text(writing);
    PangoTextMeasurer measurer(text);
    const FontSpec font{"宋体", 9, false};
    const double narrow = measurer.MeasureText("iiiiiiiiii", font).width;
    const double wide = measurer.MeasureText("mmmmmmmmmm", font).width;
    if (writing == TextWriting::kChinese) {
      // Both strings have ten letters, so equal widths mean evenly spaced letters; one pixel is
      // allowed for rounding.
      EXPECT_NEAR(narrow, wide, 1);
    } else {
      EXPECT_LT(narrow * 2, wide);
    }
  }
}

}  // namespace
}  // namespace kt::gtk
