#include "dialogs/g_font_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/g_common_dialog.h"
#include "fakes/recording_dialog_api.h"

namespace kt {
namespace {

using testing::RecordingDialogApi;

class GFontDialogTest : public ::testing::Test {
 protected:
  RecordingDialogApi api_;
  GCommonDialog dialog_{api_, api_};
  GFontDialog& fonts_ = dialog_.fonts();
};

TEST_F(GFontDialogTest, FontRequestFlags) {
  struct Case {
    const char* name;
    std::uint32_t caller_flags;
    std::intptr_t printer_dc;
    std::uint32_t color;
    std::int32_t min, max;
    bool hook;
    std::uint32_t flags;
    bool default_printer;
  };
  const Case cases[] = {
      {"screen fonts", 0, -1, 0, 0, 0, false, 1 + 64, false},
      {"default printer", 2, -1, 0, 0, 0, false, 2 + 64, true},
      {"given printer", 0, 55, 0, 0, 0, false, 2 + 64, false},
      {"hook, template and apply bits cleared, then hooked", 8 + 16 + 512, -1, 0xFF, 8, 0, true,
       1 + 256 + 8192 + 64 + 8, false},
      {"only a maximum size", 0, -1, 0, 0, 72, false, 1 + 8192 + 64, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogFont font;
    std::uint32_t color = c.color;
    std::uint32_t flags = c.caller_flags;
    fonts_.cdChooseFont(font, c.printer_dc, -1, color, c.min, c.max, flags, c.hook, nullptr);
    const FontRequest& r = api_.font_requests.back();
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.use_default_printer, c.default_printer);
    EXPECT_EQ(r.printer_dc, c.printer_dc == -1 ? 0 : c.printer_dc);
    EXPECT_EQ(flags, c.caller_flags) << "a cancel changes nothing";
  }
}

TEST_F(GFontDialogTest, FontHeightFollowsTheScreenResolution) {
  struct Case {
    int dpi;
    double size;
    std::int32_t height;
  };
  const Case cases[] = {{96, 12, -16}, {120, 12, -20}, {96, 9, -12}, {144, 10.5, -21}};
  for (const Case& c : cases) {
    api_.dpi = c.dpi;
    DialogFont font;
    font.size = c.size;
    font.name = "宋体";
    font.italic = true;
    std::uint32_t color = 0;
    std::uint32_t flags = 0;
    fonts_.cdChooseFont(font, -1, -1, color, 0, 0, flags, false, nullptr);
    const FontRequest& r = api_.font_requests.back();
    EXPECT_EQ(r.font.height, c.height) << c.dpi << " dpi, " << c.size << " pt";
    EXPECT_EQ(r.point_size_tenths, static_cast<std::int32_t>(c.size * 10));
    EXPECT_EQ(r.font.face_name, "宋体");
    EXPECT_TRUE(r.font.italic);
  }
}

TEST_F(GFontDialogTest, AcceptedFontUpdatesTheFontObject) {
  api_.font_script = [](FontRequest& r) {
    r.font.face_name = "Arial Black";
    r.font.weight = 700;
    r.font.underline = true;
    r.font.strike_out = true;
    r.font.italic = false;
    r.point_size_tenths = 145;
    r.font_type = 256;
    r.color = 0xFF;
    r.flags |= 0x10000;
    return DialogOutcome{1, 0};
  };
  DialogFont font;
  font.italic = true;
  std::uint32_t color = 0;
  std::uint32_t flags = 0;
  ASSERT_TRUE(fonts_.cdChooseFont(font, -1, -1, color, 0, 0, flags, false, nullptr));
  EXPECT_EQ(font.name, "Arial Black");
  EXPECT_TRUE(font.bold);
  EXPECT_FALSE(font.italic);
  EXPECT_TRUE(font.underline);
  EXPECT_TRUE(font.strikethru);
  EXPECT_EQ(font.weight, 700);
  EXPECT_DOUBLE_EQ(font.size, 14.5);
  EXPECT_EQ(color, 0xFFu);
  EXPECT_EQ(flags, 1u + 64u + 0x10000u);
}

}  // namespace
}  // namespace kt
