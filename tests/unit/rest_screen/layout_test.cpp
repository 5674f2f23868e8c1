#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;
using fakes::PictureName;

// An expected top left corner in the form's own units, which are pixels at 96 dpi, so fractions
// and negative values are normal.
struct Spot {
  double left, top;
};

struct LayoutCase {
  const char* name;
  ScreenMetrics screen;
  Spot aid, water, eye, move;
  double tips_top;
  // All three are measured from the bottom right corner: the row lies 48 above the bottom, the
  // mode pictures 48 and the tick 88 in from the right. A 1024 x 768 screen gives 720, 976 and
  // 936.
  double row_top, mode_left, n_left;
  double cells[3];
  Spot conf;
};

// The tolerance of 0.01 lets the table write thirds as 240.667.
void ExpectAt(const ui::Image& image, Spot spot, const char* name) {
  EXPECT_NEAR(image.Left(), spot.left, 0.01) << name << " " << image.name();
  EXPECT_NEAR(image.Top(), spot.top, 0.01) << name << " " << image.name();
}

// The chart is centred and then moved down, by 140 on a roomy screen and by 50 otherwise. At 501
// high that is (501 - 400) / 2 + 140 = 190.5, at 500 high it is 50 + 50 = 100, so these two rows
// pin the limit.
TEST(RestScreenLayoutTest, ScreenSizes) {
  const LayoutCase cases[] = {
      {"1024 x 768, roomy",
       {1024, 768, 96},
       {112, 324},
       {449, 163},
       {240.667, 163},
       {660.667, 163},
       123,
       720,
       976,
       936,
       {808, 848, 888},
       {824, 699}},
      {"1280 x 800, roomy",
       {1280, 800, 96},
       {240, 340},
       {577, 179},
       {368.667, 179},
       {788.667, 179},
       139,
       752,
       1232,
       1192,
       {1064, 1104, 1144},
       {1080, 731}},
      {"800 x 500, not roomy",
       {800, 500, 96},
       {0, 100},
       {337, -79},
       {128.667, -79},
       {548.667, -79},
       -119,
       452,
       752,
       712,
       {584, 624, 664},
       {600, 431}},
      {"501 high is roomy",
       {800, 501, 96},
       {0, 190.5},
       {337, 29.5},
       {128.667, 29.5},
       {548.667, 29.5},
       -10.5,
       453,
       752,
       712,
       {584, 624, 664},
       {600, 432}},
      {"2048 x 1536 at 200 % is laid out as 1024 x 768",
       {2048, 1536, 192},
       {112, 324},
       {449, 163},
       {240.667, 163},
       {660.667, 163},
       123,
       720,
       976,
       936,
       {808, 848, 888},
       {824, 699}},
  };
  for (const auto& c : cases) {
    AppHarness h(c.screen);
    h.Start();
    ui::fmMain& m = h.main();
    ExpectAt(m.imAid, c.aid, c.name);
    ExpectAt(m.imWater, c.water, c.name);
    ExpectAt(m.imEye, c.eye, c.name);
    ExpectAt(m.imMove, c.move, c.name);
    // The tips' top is read after this call; the table expects it 40 above the eye pictures, as in
    // 163 - 40 = 123.
    m.PlaceTips();
    EXPECT_NEAR(m.labTips.Top(), c.tips_top, 0.01) << c.name;
    const double width = m.form().ScaleWidth();
    EXPECT_EQ(m.lnBack.X1(), 0) << c.name;
    EXPECT_EQ(m.lnBack.X2(), width) << c.name;
    EXPECT_EQ(m.lnBack.Y1(), 20) << c.name;
    EXPECT_EQ(m.lnBack.Y2(), 20) << c.name;
    EXPECT_EQ(m.lnHold.Y1(), 20) << c.name;
    EXPECT_EQ(m.lnHold.X2(), 0) << c.name;
    // The four mode pictures lie on one spot, so a click there reaches the right one only while a
    // single one is visible.
    for (int i = 0; i < 4; ++i) {
      ExpectAt(m.imMode(i), {c.mode_left, c.row_top}, c.name);
    }
    // The tick, the alert and the wrong code mark share one place too, and visibility and stacking
    // decide which is seen.
    ExpectAt(m.imN, {c.n_left, c.row_top}, c.name);
    ExpectAt(m.imA, {c.n_left, c.row_top}, c.name);
    ExpectAt(m.imErr, {c.n_left, c.row_top}, c.name);
    for (int i = 0; i < 3; ++i) {
      ExpectAt(m.imPwdNew2(i), {c.cells[i], c.row_top}, c.name);
    }
    EXPECT_NEAR(m.labConf.Left(), c.conf.left, 0.01) << c.name;
    EXPECT_NEAR(m.labConf.Top(), c.conf.top, 0.01) << c.name;
    // Sizes stay as designed.
    EXPECT_EQ(m.imAid.Width(), 800);
    EXPECT_EQ(m.imAid.Height(), 400);
    EXPECT_EQ(m.labConf.Width(), 170);
  }
}

// At 144 dpi the scale is 1.5, so 1366 device pixels are 13660 twips and about 910.67 form units.
TEST(RestScreenLayoutTest, FormCoversTheScreenInTwipsAndPixels) {
  AppHarness h({1366, 768, 144});
  h.Start();
  const ui::Form& form = h.main().form();
  EXPECT_EQ(form.Left(), 0);
  EXPECT_EQ(form.Width(), 1366 * 10);  // 10 twips per device pixel at 144 dpi
  EXPECT_EQ(form.Height(), 768 * 10);
  EXPECT_NEAR(form.ScaleWidth(), 1366 / 1.5, 0.01);
  // The window takes its bounds in 96 dpi pixels, at 15 twips each, so both sides must use the
  // same division to compare equal.
  EXPECT_EQ(h.window().bounds(), (RectF{0, 0, 1366 * 10 / 15.0, 768 * 10 / 15.0}));
  EXPECT_TRUE(h.window().skip_taskbar());
  EXPECT_FALSE(h.window().visible());
}

// The primary monitor changes size during work (a laptop docked, a resolution changed): the
// next rest, and the panel opened next, are laid out as a program started on the new size
// lays them out, and the wake mode chosen stays.
TEST(RestScreenLayoutTest, TheNextRestAndPanelAfterTheMonitorChangedFitItsNewSize) {
  struct Case {
    const char* name;
    ScreenMetrics from, to;
  };
  const Case cases[] = {
      {"docked to a larger screen", {1024, 768, 96}, {1920, 1080, 96}},
      {"undocked", {1920, 1080, 96}, {1024, 768, 96}},
      {"to a screen too low for room", {1280, 800, 96}, {800, 500, 96}},
      {"same pixels at 200 %", {1024, 768, 96}, {2048, 1536, 192}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness fresh(c.to);
    fresh.Start();
    const ui::fmMain& want = fresh.main();

    AppHarness h(c.from);
    h.StartWithLengths(2, 10);
    ui::fmMain& m = h.main();
    // One rest before the change, with the mode switched on from the short one.
    h.StartRest();
    ASSERT_TRUE(m.Shown());
    h.ClickOn(m.imMode(static_cast<int>(WakeMode::kShort)));
    const WakeMode mode = h.core().WakeMode;
    ASSERT_NE(mode, WakeMode::kShort);
    h.RunTicks(101);
    ASSERT_FALSE(m.Shown());

    h.windows.set_screen(c.to);
    h.app->OpenPanelByShortcut();
    EXPECT_EQ(h.app->panel().cfPanel.Bounds(), fresh.app->panel().cfPanel.Bounds());
    EXPECT_EQ(h.app->panel().cfExit.Bounds(), fresh.app->panel().cfExit.Bounds());
    h.app->panel().ShowPanel(false);

    h.StartRest();
    ASSERT_TRUE(m.Shown());
    EXPECT_EQ(m.form().Width(), want.form().Width());
    EXPECT_EQ(m.form().Height(), want.form().Height());
    EXPECT_EQ(h.window().bounds(), fresh.window().bounds());
    for (const auto& [got, wanted] : std::vector<std::pair<const ui::Image*, const ui::Image*>>{
             {&m.imAid, &want.imAid},
             {&m.imWater, &want.imWater},
             {&m.imEye, &want.imEye},
             {&m.imMove, &want.imMove},
             {&m.imN, &want.imN},
             {&m.imErr, &want.imErr},
             {&m.imMode(0), &want.imMode(0)},
             {&m.imPwdNew2(0), &want.imPwdNew2(0)},
             {&m.imPwdNew2(2), &want.imPwdNew2(2)}}) {
      EXPECT_EQ(got->Bounds(), wanted->Bounds()) << got->name();
    }
    EXPECT_EQ(m.lnBack.X2(), want.lnBack.X2());
    EXPECT_EQ(m.ProgressTrackLength(), want.form().ScaleWidth());
    EXPECT_EQ(m.labConf.Bounds(), want.labConf.Bounds());
    // The tip placed for the new size, as the other program places the same text.
    fresh.main().labTips.SetCaption(m.labTips.Caption());
    fresh.main().PlaceTips();
    EXPECT_EQ(m.labTips.Bounds(), want.labTips.Bounds());
    EXPECT_EQ(h.core().WakeMode, mode);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(m.imMode(i).Visible(), i == static_cast<int>(mode)) << i;
    }
  }
}

TEST(RestScreenLayoutTest, AfterLoadOnlyTheShortModeShowsTheCellsAreBlankAndTheHandIsShared) {
  AppHarness h;
  h.Start();
  ui::fmMain& m = h.main();
  EXPECT_EQ(h.core().WakeMode, WakeMode::kShort);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.imMode(i).Visible(), i == static_cast<int>(WakeMode::kShort)) << i;
    EXPECT_EQ(m.imMode(i).MouseIcon(), CursorShape::kHand) << i;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PictureName(m.imPwdNew2(i).GetPicture().data()), "imZ");
    EXPECT_EQ(m.imPwdNew2(i).MouseIcon(), CursorShape::kHand);
  }
  EXPECT_EQ(m.imErr.MouseIcon(), CursorShape::kHand);
  EXPECT_EQ(m.imA.MouseIcon(), CursorShape::kArrow);
  EXPECT_EQ(m.imAid.MouseIcon(), CursorShape::kArrow);
  EXPECT_FALSE(m.imErr.Visible());
  EXPECT_FALSE(m.imZ.Visible());
  EXPECT_FALSE(m.imEyesAid.Visible());
  EXPECT_TRUE(m.imEyesAid.GetPicture().IsEmpty());
}

TEST(RestScreenLayoutTest, StackingOrder) {
  AppHarness h;
  h.Start();
  // The panel's elements lie above these.
  std::vector<std::string> order;
  const auto& elements = h.main().form().Elements();
  ASSERT_GE(elements.size(), 24u);
  for (auto it = elements.end() - 24; it != elements.end(); ++it) {
    const ui::Element* element = *it;
    order.push_back(element->index() < 0 ? element->name()
                                         : element->name() + std::to_string(element->index()));
  }
  EXPECT_EQ(order, (std::vector<std::string>{
                       "imMode3", "imMode1",    "imMode0",    "imEyesAid",  "imZ",     "labConf",
                       "imErr",   "imPwdNew22", "imPwdNew21", "imPwdNew20", "imMode2", "imN",
                       "imPWD2",  "imPWD1",     "imPWD0",     "lnHold",     "lnBack",  "labHold",
                       "labTips", "imAid",      "imMove",     "imWater",    "imEye",   "imA"}));
}

TEST(RestScreenLayoutTest, FormProperties) {
  AppHarness h;
  h.Start();
  const FormWindowSpec& spec = h.window().spec();
  EXPECT_EQ(spec.caption, "Korvel Bremo (Take a break 休息一会～)");
  EXPECT_TRUE(spec.borderless);
  EXPECT_EQ(spec.background, (Color{0, 0, 0}));
  EXPECT_EQ(spec.icon_name, "appIcon");
  EXPECT_EQ(h.main().labTips.Font(), (FontSpec{"宋体", 11.25, false}));
  EXPECT_EQ(h.main().labConf.Font(), (FontSpec{"宋体", 9, false}));
  // The timer must be off until a refused confirm starts it; its 500 ms is how long the alert
  // stands in for the tick.
  EXPECT_FALSE(h.main().tmrA.Enabled());
  EXPECT_EQ(h.main().tmrA.Interval(), 500);
}

}  // namespace
}  // namespace kt
