/*
 * Paints into an off-screen canvas through GdiPainter and reads the pixels back. The painter takes
 * form pixels (1/96 inch), while the canvas is read in device pixels, so the runs above 96 dpi
 * show the scaling done with the DisplayScale that GdiFonts carries. Most tests pair two counts:
 * no pixel inside the expected rectangle has another colour, and the number of pixels differing
 * from the background over the canvas, or in strips beside the box, shows that nothing spilled
 * out. Pictures come from small PNGs encoded in memory, and the text tests compare ink with the
 * measurer's box.
 */
#include "platform/win32/gdi_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win32/gdi_text_measurer.h"
#include "platform/win32/gdiplus_image_api.h"
#include "platform/win32/gdiplus_session.h"
#include "test_pictures.h"

namespace kt::win32 {
namespace {

using testing::PixelCanvas;

// The same green twice: the painter takes separate components, the canvas is read back as
// 0xRRGGBB.
constexpr Color kGreen{0, 128, 0};
constexpr std::uint32_t kGreenRgb = 0x008000;
constexpr std::uint32_t kRedRgb = 0xFF0000;
constexpr std::uint32_t kBlueRgb = 0x0000FF;
constexpr char kTip[] = "连续工作了2秒钟，您休息一下吧～";

// The line's ends and width are form pixels. The rectangle's right and bottom are exclusive, so
// {0, 20, 50, 21} is one row of 50 pixels.
struct LineCase {
  int dpi;
  double x1, y1, x2, y2, width;
  RECT covered;  // device pixels
};

class GdiPainterTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(GdiPainterTest, StraightLinesCoverTheirPixelsAndNoOthers) {
  const LineCase& c = GetParam();
  GdiFonts fonts{DisplayScale(c.dpi)};
  PixelCanvas canvas(80, 80);
  GdiPainter painter(canvas.Dc(), fonts);
  painter.DrawLine(c.x1, c.y1, c.x2, c.y2, c.width, kGreen);
  const RECT& r = c.covered;
  EXPECT_EQ(canvas.CountOther(r.left, r.top, r.right, r.bottom, kGreenRgb), 0);
  // The canvas starts black, so whatever is not 0 was painted. With the first check this makes the
  // match exact: the 192 dpi case must leave 50 × 2 = 100 green pixels and no other.
  const int area = (r.right - r.left) * (r.bottom - r.top);
  EXPECT_EQ(canvas.CountOther(0, 0, 80, 80, 0), area);
}

// A line grows right or down from its coordinate rather than around it, and its end is exclusive.
// At 150 % y = 10 becomes 15, x = 20 becomes 30, and a width of 1.5 device pixels takes two whole
// rows, 15 and 16.
INSTANTIATE_TEST_SUITE_P(
    Lines,
    GdiPainterTest,
    ::testing::Values(LineCase{96, 0, 20, 50, 20, 1, {0, 20, 50, 21}},    // lnBack's kind
                      LineCase{96, 30, 20, 10, 20, 1, {10, 20, 30, 21}},  // drawn leftwards
                      LineCase{96, 5, 2, 5, 40, 2, {5, 2, 7, 40}},        // vertical, 2 wide
                      LineCase{192, 0, 20, 25, 20, 1, {0, 40, 50, 42}},   // at 200 %
                      LineCase{144, 0, 10, 20, 10, 1, {0, 15, 30, 17}}),  // at 150 %
    [](const ::testing::TestParamInfo<LineCase>& param_info) {
      const LineCase& c = param_info.param;
      // GoogleTest needs unique names made of letters, digits and underscores. The casts drop
      // fractions, so two cases differing only in a fraction would get the same name.
      return "From" + std::to_string(static_cast<int>(c.x1)) + "_" +
             std::to_string(static_cast<int>(c.y1)) + "To" +
             std::to_string(static_cast<int>(c.x2)) + "_" + std::to_string(static_cast<int>(c.y2)) +
             "Width" + std::to_string(static_cast<int>(c.width)) + "At" + std::to_string(c.dpi) +
             "Dpi";
    });

TEST(GdiPainter, FillsScaleWithTheDisplay) {
  GdiFonts fonts{DisplayScale(192)};
  PixelCanvas canvas(60, 60);
  GdiPainter painter(canvas.Dc(), fonts);
  // The rectangle is left, top, width and height. Doubled, it covers 10 to 30 both ways, hence 20
  // × 20 = 400 pixels.
  painter.FillRect({5, 5, 10, 10}, Color{255, 0, 0});
  EXPECT_EQ(canvas.CountOther(10, 10, 30, 30, kRedRgb), 0);
  EXPECT_EQ(canvas.CountOther(0, 0, 60, 60, 0), 400);
}

TEST(GdiPainter, RoundedFillStaysInsideItsBoxAndRoundsTheCorners) {
  GdiFonts fonts{DisplayScale(96)};
  PixelCanvas canvas(60, 60);
  GdiPainter painter(canvas.Dc(), fonts);
  // The box ends at x = 50 and y = 40, both exclusive. At row 25, halfway down, the fill must
  // still reach the outermost columns, 10 and 49, because only the corners are rounded.
  painter.FillRoundedRect({10, 10, 40, 30}, 8, Color{255, 0, 0});
  EXPECT_EQ(canvas.At(30, 25), kRedRgb);
  EXPECT_EQ(canvas.At(10, 25), kRedRgb);
  EXPECT_EQ(canvas.At(49, 25), kRedRgb);
  EXPECT_EQ(canvas.At(10, 10), 0u);  // corner cut
  EXPECT_EQ(canvas.CountOther(0, 0, 60, 10, 0), 0);
  EXPECT_EQ(canvas.CountOther(50, 0, 60, 60, 0), 0);
  EXPECT_EQ(canvas.CountOther(0, 40, 60, 60, 0), 0);
}

// The session is declared first so that it is destroyed last, after the image API and the pictures
// that API holds.
class PainterPictures : public ::testing::Test {
 protected:
  // The lookup ignores the name and hands out a view of png_, so the bytes are stored in the
  // fixture before the API is made. A second call in the same test would replace both.
  SharedPicture Builtin(int dpi, std::vector<std::uint8_t> png) {
    png_ = std::move(png);
    images_ = std::make_unique<GdiplusImageApi>(
        [this](std::string_view) { return std::span<const std::uint8_t>(png_); },
        DisplayScale(dpi));
    return images_->BuiltinPicture("picture");
  }

  GdiplusSession gdiplus_;
  std::vector<std::uint8_t> png_;
  std::unique_ptr<GdiplusImageApi> images_;
};

TEST_F(PainterPictures, PictureFillsItsBoxAtItsOwnSizeAndStretched) {
  GdiFonts fonts{DisplayScale(96)};
  const SharedPicture picture =
      Builtin(96, testing::EncodeTwoColourPicture(testing::PictureFormat::kPng, 20, 10, 0xFFFF0000,
                                                  0xFF0000FF));
  ASSERT_TRUE(picture);
  PixelCanvas canvas(100, 60);
  GdiPainter painter(canvas.Dc(), fonts);
  painter.DrawPicture(*picture, {4, 4, 20, 10});
  EXPECT_EQ(canvas.CountOther(4, 4, 14, 14, kRedRgb), 0);
  EXPECT_EQ(canvas.CountOther(14, 4, 24, 14, kBlueRgb), 0);
  EXPECT_EQ(canvas.CountOther(0, 0, 100, 4, 0), 0);

  // The box now spans x 30 to 90, with the colour change near 60. The samples stay 8 pixels clear
  // of it, since stretching may blend the two colours there.
  painter.DrawPicture(*picture, {30, 20, 60, 30});
  EXPECT_EQ(canvas.At(32, 22), kRedRgb);
  EXPECT_EQ(canvas.At(52, 47), kRedRgb);
  EXPECT_EQ(canvas.At(68, 22), kBlueRgb);
  EXPECT_EQ(canvas.At(88, 47), kBlueRgb);
  EXPECT_EQ(canvas.CountOther(30, 50, 100, 60, 0), 0);
}

TEST_F(PainterPictures, TransparentPartsLeaveWhatIsUnder) {
  GdiFonts fonts{DisplayScale(96)};
  const SharedPicture picture =
      Builtin(96, testing::EncodeTwoColourPicture(testing::PictureFormat::kPng, 20, 10, 0x00000000,
                                                  0xFF0000FF));
  ASSERT_TRUE(picture);
  // The canvas starts green, not black, so a transparent half painted as solid black would show
  // up.
  PixelCanvas canvas(40, 20, 0x00FF00);
  GdiPainter painter(canvas.Dc(), fonts);
  painter.DrawPicture(*picture, {0, 0, 20, 10});
  EXPECT_EQ(canvas.CountOther(0, 0, 10, 10, 0x00FF00), 0);
  EXPECT_EQ(canvas.CountOther(10, 0, 20, 10, kBlueRgb), 0);
}

TEST_F(PainterPictures, BuiltinPicturesKeepTheirSizeInFormPixelsAtEveryScale) {
  const SharedPicture picture =
      Builtin(192, testing::EncodeTwoColourPicture(testing::PictureFormat::kPng, 32, 16, 0xFFFF0000,
                                                   0xFF0000FF));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 32);
  EXPECT_EQ(picture->Height(), 16);
  GdiFonts fonts{DisplayScale(192)};
  PixelCanvas canvas(80, 40);
  GdiPainter painter(canvas.Dc(), fonts);
  painter.DrawPicture(*picture, {0, 0, 32, 16});
  // 32 × 16 form pixels are 64 × 32 device pixels here, with the colour change at x = 32. The
  // checks stay 2 pixels away from it and from the picture's edges, where smoothing may mix
  // colours.
  EXPECT_EQ(canvas.CountOther(2, 2, 30, 30, kRedRgb), 0);
  EXPECT_EQ(canvas.CountOther(34, 2, 62, 30, kBlueRgb), 0);
  EXPECT_EQ(canvas.CountOther(64, 0, 80, 40, 0), 0);
}

TEST(GdiText, DrawsInsideTheBoxItMeasuresInTheChineseFace) {
  for (const int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    GdiFonts fonts{DisplayScale(dpi)};
    GdiTextMeasurer measurer(fonts);
    const FontSpec font{"宋体", 11.25, false};
    const SizeF size = measurer.MeasureText(kTip, font);
    // 11.25 points are 15 pixels of 1/96 inch, whatever the display's scale.
    EXPECT_NEAR(size.height, 15, 1);
    // The tip has 16 characters, 15 of them full-width and about 15 pixels wide, plus a narrow
    // digit: roughly 232 in all. The bounds of 150 and 270 leave room for different faces.
    EXPECT_GT(size.width, 15 * 10);
    EXPECT_LT(size.width, 15 * 18);

    const int factor = dpi / 96;
    PixelCanvas canvas(320 * factor, 40 * factor);
    GdiPainter painter(canvas.Dc(), fonts);
    painter.DrawText(kTip, font, Color{128, 128, 255}, 10, 10);
    // The measured size is in form pixels, so it is scaled before the comparison. The extra pixel
    // makes up for the fraction the cast drops.
    const int right = static_cast<int>((10 + size.width) * factor) + 1;
    const int bottom = static_cast<int>((10 + size.height) * factor) + 1;
    const int inked = canvas.CountOther(0, 0, canvas.Width(), canvas.Height(), 0);
    // Without a minimum of ink, text that drew nothing would pass the next check as 0 == 0. The
    // minimum grows with the area, by 4 at 192 dpi.
    EXPECT_GT(inked, 100 * factor * factor);
    EXPECT_EQ(inked, canvas.CountOther(10 * factor, 10 * factor, right, bottom, 0));
  }
}

TEST(GdiText, ChineseTextGetsAFaceThatHasItsCharacters) {
  GdiFonts fonts{DisplayScale(96)};
  const std::wstring face = fonts.FaceOf({"宋体", 9, false});
  EXPECT_FALSE(face.empty());
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, fonts.Get({"宋体", 9, false}));
  WORD glyphs[2] = {};
  // The flag makes a character the selected font lacks come back as 0xFFFF; otherwise it would get
  // the font's default glyph and look present.
  GetGlyphIndicesW(dc, L"\u4F11\u606F", 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  // The font is taken out of the device context before the context is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_NE(glyphs[0], 0xFFFF);
  EXPECT_NE(glyphs[1], 0xFFFF);
}

}  // namespace
}  // namespace kt::win32
