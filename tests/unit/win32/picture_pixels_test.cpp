#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/builtin_pictures.h"
#include "platform/win32/gdi_painter.h"
#include "platform/win32/gdi_picture.h"
#include "platform/win32/gdiplus_image_api.h"
#include "platform/win32/gdiplus_session.h"
#include "platform/win32/utf16_text.h"
#include "platform/win32/win32_window_system.h"
#include "test_pictures.h"

namespace kt::win32 {
namespace {

using testing::EncodeTwoColourPicture;
using testing::PictureFormat;
using testing::PixelCanvas;

constexpr std::uint32_t kBackgroundRgb = 0x123456;

std::span<const std::uint8_t> BuiltinPng(std::string_view name) {
  const assets::BuiltinPicture* picture = assets::FindBuiltinPicture(name);
  return picture != nullptr ? picture->png : std::span<const std::uint8_t>();
}

const GdiPicture& AsGdi(const SharedPicture& picture) {
  return dynamic_cast<const GdiPicture&>(*picture);
}

// Every device pixel of the picture, row by row; empty when it has none.
std::vector<std::uint32_t> Pixels(const SharedPicture& picture) {
  const GdiPicture& gdi = AsGdi(picture);
  const std::uint32_t* pixels = gdi.Pixels();
  if (pixels == nullptr) {
    return {};
  }
  return {pixels, pixels + static_cast<std::size_t>(gdi.DeviceWidth() * gdi.DeviceHeight())};
}

// What a paint of the picture into a `width` × `height` form box leaves on a canvas of that
// size, row by row.
std::vector<std::uint32_t> Drawn(const SharedPicture& picture,
                                 GdiFonts& fonts,
                                 int width,
                                 int height) {
  const int device_width = fonts.Scale().ToDevice(width);
  const int device_height = fonts.Scale().ToDevice(height);
  PixelCanvas canvas(device_width, device_height, kBackgroundRgb);
  {
    GdiPainter painter(canvas.Dc(), fonts);
    painter.DrawPicture(*picture, {0, 0, static_cast<double>(width), static_cast<double>(height)});
  }
  std::vector<std::uint32_t> drawn;
  for (int y = 0; y < device_height; ++y) {
    for (int x = 0; x < device_width; ++x) {
      drawn.push_back(canvas.At(x, y));
    }
  }
  return drawn;
}

std::string Fixture(const char* name) {
  std::string path = std::string("Z:") + KT_FIXTURES_DIR + "/pictures/" + name;
  for (char& c : path) {
    c = c == '/' ? '\\' : c;
  }
  return path;
}

class PicturePixelsTest : public ::testing::Test {
 protected:
  GdiplusSession gdiplus_;
  testing::TemporaryFolder folder_;
};

// Between rests the artwork's pixels go; the next paint finds the very same pixels again,
// the scaled copy of a paint at another size included.
TEST_F(PicturePixelsTest, LetGoAndMadeAgainTheyAreTheSamePixels) {
  GdiFonts fonts{DisplayScale(144)};
  GdiplusImageApi images(BuiltinPng, DisplayScale(144));
  const SharedPicture builtin = images.BuiltinPicture("imAid");
  const DecodedPicture file = images.DecodeFile(Fixture("two_colours.gif"), 120, 60);
  ASSERT_NE(builtin, nullptr);
  ASSERT_NE(file.picture, nullptr) << file.error_description;
  const std::vector<std::uint32_t> builtin_before = Pixels(builtin);
  const std::vector<std::uint32_t> file_before = Pixels(file.picture);
  const std::vector<std::uint32_t> scaled_before = Drawn(file.picture, fonts, 60, 40);
  ASSERT_FALSE(builtin_before.empty());

  images.LetPixelsGo();
  EXPECT_FALSE(AsGdi(builtin).HasPixels());
  EXPECT_FALSE(AsGdi(file.picture).HasPixels());
  // The size stays known without the pixels.
  EXPECT_EQ(builtin->Width(), 800);
  EXPECT_EQ(AsGdi(builtin).DeviceWidth(), 1200);
  EXPECT_EQ(file.picture->Height(), 60);

  images.MakePixels();
  EXPECT_TRUE(AsGdi(builtin).HasPixels());
  EXPECT_TRUE(AsGdi(file.picture).HasPixels());
  EXPECT_EQ(Pixels(builtin), builtin_before);
  EXPECT_EQ(Pixels(file.picture), file_before);

  // A paint that comes before any preparation (the panel opened by its shortcut) decodes on
  // the spot.
  images.LetPixelsGo();
  EXPECT_EQ(Drawn(file.picture, fonts, 60, 40), scaled_before);
  EXPECT_EQ(Pixels(file.picture), file_before);
}

// Decoded again from its file, a picture shows what the file holds by then: nothing once the
// file is gone (and no decode is tried again until the next letting go), the new picture when
// the file was replaced.
TEST_F(PicturePixelsTest, AFileGoneSinceDrawsNothingAndAReplacedOneDrawsItsNewPixels) {
  GdiFonts fonts{DisplayScale(96)};
  GdiplusImageApi images(nullptr, DisplayScale(96));
  const std::wstring path = folder_.File(L"picture.png");
  ASSERT_TRUE(testing::WriteFile(
      path, EncodeTwoColourPicture(PictureFormat::kPng, 40, 20, 0xFFFF0000, 0xFF0000FF)));
  const DecodedPicture decoded = images.DecodeFile(Narrow(path), 30, 20);
  ASSERT_NE(decoded.picture, nullptr) << decoded.error_description;
  const std::vector<std::uint32_t> first = Drawn(decoded.picture, fonts, 30, 20);
  const std::vector<std::uint32_t> nothing(first.size(), kBackgroundRgb);
  ASSERT_NE(first, nothing);

  images.LetPixelsGo();
  ASSERT_TRUE(DeleteFileW(path.c_str()));
  EXPECT_EQ(Drawn(decoded.picture, fonts, 30, 20), nothing);
  EXPECT_TRUE(Pixels(decoded.picture).empty());
  // Another picture in the same place, of another size: shown in the same box.
  ASSERT_TRUE(testing::WriteFile(
      path, EncodeTwoColourPicture(PictureFormat::kBmp, 64, 64, 0xFF00FF00, 0xFFFFFF00)));
  EXPECT_EQ(Drawn(decoded.picture, fonts, 30, 20), nothing);  // not tried again this showing

  images.LetPixelsGo();
  images.MakePixels();
  const std::vector<std::uint32_t> replaced = Drawn(decoded.picture, fonts, 30, 20);
  ASSERT_EQ(replaced.size(), first.size());
  EXPECT_EQ(replaced[10 * 30 + 2], 0x00FF00u);
  EXPECT_EQ(replaced[10 * 30 + 27], 0xFFFF00u);
}

// A form that draws one picture, as the rest screen draws its chart.
class PictureEvents : public FormWindowEvents {
 public:
  void OnPaint(Painter& painter, const RectF& /*dirty*/) override {
    if (picture != nullptr) {
      painter.DrawPicture(*picture, {0, 0, 200, 100});
    }
  }
  void OnPointerMove(double /*x*/, double /*y*/) override {}
  void OnClick(PointerButton /*button*/, double /*x*/, double /*y*/) override {}
  void OnDoubleClick(PointerButton /*button*/, double /*x*/, double /*y*/) override {}
  void OnKeyPress(char32_t /*character*/) override {}
  void OnCloseRequest() override {}

  SharedPicture picture;
};

class PicturesWhileShownTest : public PicturePixelsTest {
 protected:
  PicturesWhileShownTest()
      : fonts_(DisplayScale(96)),
        images_(BuiltinPng, DisplayScale(96)),
        system_(GetModuleHandleW(nullptr), 0, images_, fonts_, gate_) {
    system_.KeepPicturesOnlyWhileShown(images_);
    events_.picture = images_.BuiltinPicture("imAid");
    other_ = images_.BuiltinPicture("cfPanel");
    FormWindowSpec spec;
    spec.caption = "pictures";
    spec.bounds = {0, 0, 300, 200};
    window_ = system_.CreateFormWindow(spec, events_);
  }

  // Runs the thread's message loop until nothing waits.
  static void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  bool Drawn() const { return AsGdi(events_.picture).HasPixels(); }
  bool Other() const { return AsGdi(other_).HasPixels(); }

  DispatchGate gate_;
  GdiFonts fonts_;
  GdiplusImageApi images_;
  Win32WindowSystem system_;
  PictureEvents events_;
  SharedPicture other_;
  std::unique_ptr<FormWindow> window_;
};

// What the start-up decoded goes once the message loop runs, when no form shows by then (a
// form shown first keeps it: the case below).
TEST_F(PicturesWhileShownTest, TheStartUpsPicturesGoOnceTheLoopRunsWithNoFormShown) {
  ASSERT_TRUE(Drawn());
  Pump();
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(Other());
}

// The pixels go once the last form has hidden, after the handler that hid it, not while a
// form is hidden and shown again within one handler; the off-screen paint before the next
// rest brings back the pictures the form draws, and only those.
TEST_F(PicturesWhileShownTest, PixelsGoOnceNoFormShowsAndThePreparedPaintBringsBackItsOwn) {
  window_->Show();
  Pump();
  ASSERT_TRUE(Drawn());
  gate_.Run([this] {
    window_->Hide();
    window_->Show();
  });
  Pump();
  EXPECT_TRUE(Drawn());
  EXPECT_TRUE(Other());

  gate_.Run([this] {
    window_->Hide();
    Pump();  // a modal loop inside the handler
    EXPECT_TRUE(Drawn());
  });
  Pump();
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(Other());

  gate_.Run([this] { system_.PrepareToShow(); });
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Other());
  window_->Show();
  Pump();
  EXPECT_TRUE(Drawn());
  window_->Hide();
  Pump();
  EXPECT_FALSE(Drawn());
}

}  // namespace
}  // namespace kt::win32
