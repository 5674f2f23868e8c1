/*
 * Checks colour selection through the GColorDialog that a GCommonDialog owns, using a recorder in
 * place of the system dialog. Arguments become request flags, and an accepted colour and the
 * custom colours come back through the same object.
 */
#include "dialogs/g_color_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/g_common_dialog.h"
#include "fakes/recording_dialog_api.h"

namespace kt {
namespace {

using testing::RecordingDialogApi;

class GColorDialogTest : public ::testing::Test {
 protected:
  RecordingDialogApi api_;
  GCommonDialog dialog_{api_, api_};
  GColorDialog& colors_ = dialog_.colors();
};

TEST_F(GColorDialogTest, ColorRequestAndResults) {
  struct Case {
    bool any_color, full_open, disable_full_open, hook;
    std::uint32_t flags;
  };
  // 1 is in each sum and makes the dialog start at the given colour; 256 allows any colour, and
  // 128 replaces it when that is off. 2 opens the dialog fully, 4 disables that button and 16 adds
  // the hook: 128 + 4 + 2 + 1 = 135. The 0xFFFF passed below leaves no trace.
  const Case cases[] = {
      {true, false, false, false, 257},
      {false, true, true, false, 135},
      {true, false, false, true, 273},
  };
  for (const Case& c : cases) {
    std::int32_t color = 0x112233;
    colors_.cdChooseColor(color, c.any_color, c.full_open, c.disable_full_open, -1, 0xFFFF, c.hook,
                          nullptr);
    const ColorRequest& r = api_.color_requests.back();
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.color, 0x112233u);
    EXPECT_EQ(r.custom_colors[5], 0x00ABCD05u);
    EXPECT_EQ(color, -1) << "a cancel gives -1";
  }
  api_.color_script = [](ColorRequest& r) {
    r.color = 0x0000FF;
    r.custom_colors[0] = 0x123456;
    return DialogOutcome{1, 0};
  };
  std::int32_t color = 0;
  EXPECT_TRUE(colors_.cdChooseColor(color, true, false, false, -1, 0, false, nullptr));
  EXPECT_EQ(color, 0x0000FF);
  EXPECT_EQ(colors_.CustomColor(0), 0x123456);
}

TEST_F(GColorDialogTest, CustomColorsOutsideTheRange) {
  EXPECT_EQ(colors_.CustomColor(15), 0x00ABCD0F);
  EXPECT_EQ(colors_.CustomColor(16), -1);
  EXPECT_EQ(colors_.CustomColor(-1), -1);
  // Writes outside 0 to 15 are ignored, and the loop below shows that they did not spill into a
  // neighbouring slot.
  colors_.SetCustomColor(16, 7);
  colors_.SetCustomColor(-1, 7);
  colors_.SetCustomColor(3, 7);
  EXPECT_EQ(colors_.CustomColor(3), 7);
  for (int i = 0; i < 16; ++i) {
    if (i != 3) {
      EXPECT_EQ(colors_.CustomColor(i), static_cast<std::int32_t>(0x00ABCD00 + i));
    }
  }
}

}  // namespace
}  // namespace kt
