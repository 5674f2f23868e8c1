/*
 * Drives the settings panel inside a whole program built on fakes. A test starts an AppHarness,
 * clicks, presses keys or moves the pointer at places taken from the elements' bounds, and reads
 * the outcome from the core, the window's recorded calls and the recorded settings writes. Lengths
 * are stored in seconds but counted in ticks, ten to the second, so a work period of 60 seconds
 * takes 600 ticks and the rest starts on the 601st. Set-up comes before the start, because the
 * program reads its settings then.
 */
#include "ui/panel/settings_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_text.h"
#include "fakes/app_harness.h"
#include "fakes/recording_painter.h"
#include "settings/autostart_value.h"
#include "ui/panel/product_texts.h"

namespace kt {
namespace {

using fakes::AppHarness;
using fakes::PictureName;
using ui::MarkerOffset;
using Strings = std::vector<std::string>;

constexpr char kExe[] = "/opt/korvel-tavio/korvel-tavio";

void DoubleClickOn(AppHarness& h, const ui::Element& element) {
  const RectF box = element.Bounds();
  // Aims at the element's middle, as a user would; an element lying above it there would be in the
  // way.
  h.window().DoubleClick(box.left + box.width / 2, box.top + box.height / 2);
}

// Where an element stands on the face, from the face's top-left corner.
MarkerOffset OffsetOnFace(AppHarness& h, const ui::Element& element) {
  // Measured from the face and not from the form, so the same expected offsets hold for every
  // screen size.
  const RectF face = h.app->panel().cfPanel.Bounds();
  const RectF box = element.Bounds();
  return {box.left - face.left, box.top - face.top};
}

// A started program with the panel open during work.
void StartWithPanelOpen(AppHarness& h) {
  // Only the window's records are dropped afterwards. The settings writes stay, and tests that
  // compare the whole list rely on starting and opening having written none.
  h.Start();
  h.core().ShowPanel(true);
  h.window().ClearRecords();
}

std::string AutostartValue(AppHarness& h) {
  std::string value;
  // The log-on value goes through h.store and not h.settings, so registering at start leaves the
  // list of settings writes empty.
  h.store.ReadSetting(kRunRoot, kRunKeyPath, kAutostartValueName, "S", "", value);
  return value;
}

TEST(InitPanelTest, TheFaceSitsTenPixelsFromTheRightAndBottomEdges) {
  const ScreenMetrics screens[] = {
      {1024, 768, 96}, {1920, 1080, 96}, {800, 600, 96}, {1366, 768, 120}, {2560, 1440, 144},
  };
  const std::pair<const char*, MarkerOffset> designed[] = {
      {"cfClose", {248, 280}},        {"cfExit", {336, 336}},  {"cfView", {16, 336}},
      {"cfSite", {200, 16}},          {"shPwd", {96, 296}},    {"labPwd", {136, 282}},
      {"cfList", {24, 64}},           {"cfTitle", {32, 80}},   {"cfFiles", {32, 104}},
      {"cfAppend", {248, 72}},        {"cfRemove", {272, 72}}, {"cfHide", {312, 72}},
      {"cfNaturalBreaks", {40, 336}},
  };
  for (const ScreenMetrics& screen : screens) {
    AppHarness h(screen);
    h.Start();
    ui::SettingsPanel& p = h.app->panel();
    const ui::Form& form = h.main().form();
    const std::string where = std::to_string(screen.width_pixels) + "x" +
                              std::to_string(screen.height_pixels) + "@" +
                              std::to_string(screen.dpi);
    // On a form 1024 wide the face's right edge is at 1014 and, being 368 wide, its left edge at
    // 646.
    EXPECT_DOUBLE_EQ(p.cfPanel.Bounds().Right(), form.ScaleWidth() - 10) << where;
    EXPECT_DOUBLE_EQ(p.cfPanel.Bounds().Bottom(), form.ScaleHeight() - 10) << where;
    EXPECT_EQ(p.cfPanel.Width(), 368) << where;
    // Everything else moves by whole pixels, so it stays within half a pixel of its place.
    for (const auto& [name, offset] : designed) {
      const ui::Element* element = form.Find(name);
      // Asserted, because the element is dereferenced next; a renamed element should fail with its
      // name and not crash.
      ASSERT_NE(element, nullptr) << name;
      const MarkerOffset at = OffsetOnFace(h, *element);
      EXPECT_NEAR(at.x, offset.x, 0.5) << where << " " << name;
      EXPECT_NEAR(at.y, offset.y, 0.5) << where << " " << name;
    }
    const double digit_lefts[3] = {104, 145, 184};
    // The three digits share one name and differ by index, so they are taken from the panel
    // instead of the table of names above.
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(OffsetOnFace(h, p.imPwdNew(i)).x, digit_lefts[i], 0.5) << where;
      EXPECT_NEAR(OffsetOnFace(h, p.imPwdNew(i)).y, 301, 0.5) << where;
    }
    EXPECT_NEAR(OffsetOnFace(h, p.cfWorkTime(3)).x, 196, 0.5) << where;
    EXPECT_NEAR(OffsetOnFace(h, p.cfRestTime(0)).y, 60, 0.5) << where;
    EXPECT_EQ(p.cfRestTime(2).Bounds().width, 38) << where;
  }
}

// Work lengths go to the nearest of 45, 60, 75 and 90 minutes: 3000 s lies below the midpoint of
// 3150 and takes 45, 3300 s takes 60. 4950 s, exactly between 75 and 90, takes 75, and anything
// shorter than 45 minutes takes 45.
TEST(InitPanelTest, MarkersStandOnTheOptionTheStoredLengthsRoundTo) {
  const std::pair<std::int32_t, MarkerOffset> work[] = {
      {2700, {24, 48}},  {3600, {45, 115}},  {4500, {104, 160}}, {5400, {192, 182}},
      {3000, {24, 48}},  {3300, {45, 115}},  {1800, {24, 48}},   {1, {24, 48}},
      {3900, {45, 115}}, {4950, {104, 160}}, {5000, {192, 182}},
  };
  // Rest lengths are matched by whole minutes, not by the nearest option: 570 s is 9.5 minutes,
  // becomes 10 and finds its option, while 540 s is 9 minutes, matches none and falls to the
  // 3-minute place, as do 240 s and 10 s.
  const std::pair<std::int32_t, MarkerOffset> rest[] = {
      {600, {168, 46}},  {420, {228, 62}},  {300, {272, 94}}, {180, {280, 148}},
      {540, {280, 148}}, {240, {280, 148}}, {10, {280, 148}}, {570, {168, 46}},
  };
  for (const auto& [seconds, offset] : work) {
    AppHarness h;
    h.StartWithLengths(seconds);
    EXPECT_EQ(OffsetOnFace(h, h.app->panel().cfWork), offset) << seconds;
    // A length between the options is shown at an option's place but not corrected in the store;
    // just a click on an option writes.
    EXPECT_TRUE(h.settings.writes().empty()) << seconds;
  }
  for (const auto& [seconds, offset] : rest) {
    AppHarness h;
    // Set puts a value in place without counting as a write, which is why the list can still be
    // empty below.
    h.settings.Set("RestExpired", seconds);
    h.Start();
    EXPECT_EQ(OffsetOnFace(h, h.app->panel().cfRest), offset) << seconds;
    EXPECT_TRUE(h.settings.writes().empty()) << seconds;
  }
}

TEST(InitPanelTest, DigitsShowTheCodeInForce) {
  AppHarness h;
  h.settings.Set("WakeCode", std::string("201"));
  h.Start();
  ui::SettingsPanel& p = h.app->panel();
  // Each character of the stored text is one digit, left to right, and digit n shows the picture
  // imPWDn.
  EXPECT_EQ(p.PanelDigits, (std::array<std::int32_t, 3>{2, 0, 1}));
  EXPECT_EQ(PictureName(p.imPwdNew(0).GetPicture().data()), "imPWD2");
  EXPECT_EQ(PictureName(p.imPwdNew(1).GetPicture().data()), "imPWD0");
  EXPECT_EQ(PictureName(p.imPwdNew(2).GetPicture().data()), "imPWD1");
}

TEST(InitPanelTest, RegistersAutostartWithTheQuotedExecutable) {
  AppHarness h;
  h.processes.SetExecutablePath(kExe);
  h.Start();
  EXPECT_EQ(AutostartValue(h), std::string("\"") + kExe + "\"");
}

TEST(SettingsPanelTest, StackingAboveTheRestScreen) {
  AppHarness h;
  h.Start();
  std::vector<std::string> order;
  for (const ui::Element* element : h.main().form().Elements()) {
    // An index below zero marks an element that is not one of an array; the others get their index
    // appended to tell them apart.
    order.push_back(element->index() < 0 ? element->name()
                                         : element->name() + std::to_string(element->index()));
  }
  // Topmost first. The list overlay lies above the face's controls, so it hides them when open,
  // and the option spots lie above the markers cfWork and cfRest, so a click on a marker reaches
  // the spot.
  const Strings panel = {
      "cfFiles",     "cfRemove",    "cfAppend",    "cfTitle",     "cfHide",          "cfList",
      "cfSite",      "imPwdNew0",   "imPwdNew1",   "imPwdNew2",   "cfRestTime3",     "cfRestTime2",
      "cfRestTime1", "cfRestTime0", "cfWorkTime3", "cfWorkTime2", "cfWorkTime1",     "cfWorkTime0",
      "shPwd",       "labPwd",      "cfClose",     "cfExit",      "cfNaturalBreaks", "cfView",
      "cfRest",      "cfWork",      "cfPanel"};
  // Asserted, because the lines below read as many elements as the panel has and one more.
  ASSERT_GT(order.size(), panel.size());
  EXPECT_EQ(Strings(order.begin(), order.begin() + static_cast<long>(panel.size())), panel);
  EXPECT_EQ(order[panel.size()], "imMode3");  // the rest screen's topmost element
}

TEST(SettingsPanelTest, HandCursorsAndTooltipsFollowThePointer) {
  AppHarness h;
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  const std::pair<const ui::Element*, const char*> tips[] = {
      {&p.cfClose, "完成"},
      {&p.cfExit, "双击>>彻底关闭提醒"},
      {&p.cfView, "设置显示图片列表"},
      {&p.cfNaturalBreaks, "离开电脑的时间算作休息：已开启，单击关闭"}};
  for (const auto& [element, text] : tips) {
    const RectF box = element->Bounds();
    h.window().MovePointer(box.left + 2, box.top + box.height / 2);
    EXPECT_EQ(h.window().tool_tip(), text) << element->name();
    EXPECT_EQ(h.window().cursor(), CursorShape::kHand) << element->name();
  }
  // The marker lies under the 45-minute spot, which takes the pointer: a hand, no tooltip.
  const RectF spot = p.cfWorkTime(0).Bounds();
  h.window().MovePointer(spot.left + spot.width / 2, spot.top + spot.height / 2);
  EXPECT_EQ(h.window().tool_tip(), "");
  EXPECT_EQ(h.window().cursor(), CursorShape::kHand);
  // The bare face: the arrow.
  h.window().MovePointer(p.cfPanel.Left() + 300, p.cfPanel.Top() + 250);
  EXPECT_EQ(h.window().cursor(), CursorShape::kArrow);

  p.ShowClipList(true);
  const std::pair<const ui::Element*, const char*> list_tips[] = {
      {&p.cfAppend, "增加图片"}, {&p.cfRemove, "删除图片"}, {&p.cfHide, "隐藏图片列表"}};
  for (const auto& [element, text] : list_tips) {
    const RectF box = element->Bounds();
    h.window().MovePointer(box.left + box.width / 2, box.top + box.height / 2);
    EXPECT_EQ(h.window().tool_tip(), text) << element->name();
    EXPECT_EQ(h.window().cursor(), CursorShape::kHand) << element->name();
  }
  // While the list shows, its backdrop takes the pointer over the option spots.
  h.window().MovePointer(spot.left + 10, spot.top + 6);
  EXPECT_EQ(h.main().form().HitTest(spot.left + 10, spot.top + 6), &p.cfList);
  EXPECT_EQ(h.window().cursor(), CursorShape::kArrow);
  // Each change of tooltip is handed over once.
  int tooltip_calls = 0;
  for (const std::string& call : h.window().calls()) {
    tooltip_calls += call.starts_with("SetToolTip") ? 1 : 0;
  }
  // Four tips on the face, their clearing over the 45-minute spot, three tips on the list and the
  // clearing over its backdrop make nine. The move from the spot to the bare face changes nothing,
  // since both have no tip.
  EXPECT_EQ(tooltip_calls, 9);
}

TEST(SettingsPanelTest, ATooltipComesBackAfterThePanelClosedUnderThePointer) {
  AppHarness h;
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  const RectF box = p.cfClose.Bounds();
  h.window().MovePointer(box.left + 38, box.top + 38);
  ASSERT_EQ(h.window().tool_tip(), "完成");
  // The click hides the element that the pointer is still resting on, so the tip must go without
  // any move of the pointer.
  h.ClickOn(p.cfClose);
  EXPECT_EQ(h.window().tool_tip(), "");
  h.core().ShowPanel(true);
  // One pixel further, on the same element as before. The form must have forgotten that it showed
  // this tip, or it would see no change and show nothing.
  h.window().MovePointer(box.left + 39, box.top + 38);
  EXPECT_EQ(h.window().tool_tip(), "完成");
}

TEST(ShowPanelTest, OpeningDuringWorkShowsTheFormTopmostWithAFreshEntry) {
  AppHarness h;
  h.StartWithLengths(2700);
  ui::fmMain& m = h.main();
  ui::SettingsPanel& p = h.app->panel();
  // Leftovers of an earlier entry, a half-drawn progress line and an open list, so that the checks
  // below prove that opening clears them and do not merely find defaults.
  h.core().EnteredCode = {0, 1, 2};
  m.imPwdNew2(1).SetPicture(m.imPWD(1).GetPicture());
  m.lnHold.SetX2(40);
  p.ShowClipList(true);
  h.window().ClearRecords();

  h.core().ShowPanel(true);

  EXPECT_TRUE(h.window().visible());
  EXPECT_TRUE(h.core().PanelShown);
  // No Activate here: an opening through the core does not take the focus, while the shortcut's
  // opening does.
  EXPECT_EQ(h.window().calls(), (Strings{"Show", "SetTopmost", "SetOpacity 245"}));
  EXPECT_FALSE(m.labTips.Visible());
  EXPECT_EQ(m.lnHold.X2(), 0);
  // -1 stands for a place where no digit has been entered.
  EXPECT_EQ(h.core().EnteredCode, (std::array<std::int32_t, 3>{-1, -1, -1}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PictureName(m.imPwdNew2(i).GetPicture().data()), "imZ");
    EXPECT_TRUE(p.imPwdNew(i).Visible());
  }
  for (const ui::Element* element : std::initializer_list<const ui::Element*>{
           &p.cfPanel, &p.cfWork, &p.cfRest, &p.cfClose, &p.cfExit, &p.cfView, &p.cfNaturalBreaks,
           &p.cfSite, &p.shPwd, &p.labPwd, &p.cfWorkTime(3), &p.cfRestTime(0)}) {
    EXPECT_TRUE(element->Visible()) << element->name();
  }
  // Hidden although the list was switched on just before the opening.
  for (const ui::Element* element : std::initializer_list<const ui::Element*>{
           &p.cfList, &p.cfTitle, &p.cfFiles, &p.cfHide, &p.cfAppend, &p.cfRemove}) {
    EXPECT_FALSE(element->Visible()) << element->name();
  }
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
}

TEST(ShowPanelTest, TheShortcutsOpeningTakesTheKeyboardFocusSoEscReachesThePanel) {
  AppHarness h;
  h.StartWithLengths(60);
  const auto count = [&h](const std::string& call) {
    const Strings& calls = h.window().calls();
    return std::count(calls.begin(), calls.end(), call);
  };
  EXPECT_EQ(count("Activate"), 0) << "the load handler's opening and closing take no focus";
  h.window().ClearRecords();

  // Alt and keypad "+", released during work.
  h.hook.Key(kVkAdd, kKeyFlagAltDown);
  h.hook.Key(kVkAdd, kKeyFlagAltDown | kKeyFlagRelease);
  ASSERT_TRUE(h.app->panel().cfPanel.Visible());
  // The same calls as for an opening through the core, then Activate last, once the form is up.
  EXPECT_EQ(h.window().calls(), (Strings{"Show", "SetTopmost", "SetOpacity 245", "Activate"}));
  // Key 27 is Esc.
  h.window().PressKey(27);
  EXPECT_FALSE(h.window().visible()) << "Esc closes the panel";

  // In a rest without the panel the shortcut opens nothing and takes nothing.
  h.RunTicks(601);
  ASSERT_TRUE(h.window().visible());
  h.window().ClearRecords();
  h.hook.Key(kVkAdd, kKeyFlagAltDown);
  h.hook.Key(kVkAdd, kKeyFlagAltDown | kKeyFlagRelease);
  EXPECT_FALSE(h.app->panel().cfPanel.Visible());
  // Taking the focus must hang on the panel having opened, not on the shortcut having been
  // pressed.
  EXPECT_EQ(count("Activate"), 0);
}

TEST(ShowPanelTest, OpeningAnOpenPanelOnlyCollapsesTheProgressLine) {
  AppHarness h;
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  p.ShowClipList(true);
  h.main().lnHold.SetX2(25);
  // A half-made entry and, above, an open list: an opening that ran in full would reset both, so
  // their survival shows that it was cut short.
  h.core().EnteredCode = {2, -1, -1};

  h.core().ShowPanel(true);

  EXPECT_EQ(h.main().lnHold.X2(), 0);
  EXPECT_TRUE(h.window().calls().empty());
  EXPECT_EQ(h.core().EnteredCode, (std::array<std::int32_t, 3>{2, -1, -1}));
  EXPECT_TRUE(p.cfList.Visible());
  EXPECT_TRUE(h.core().PanelShown);
}

TEST(ShowPanelTest, ClosingDuringWorkHidesTheForm) {
  AppHarness h;
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  p.ShowClipList(true);
  // Hidden by hand first, so that finding it visible afterwards proves the closing showed it.
  h.main().labTips.SetVisible(false);

  h.core().ShowPanel(false);

  EXPECT_FALSE(h.window().visible());
  EXPECT_FALSE(h.core().PanelShown);
  // The opacity goes back to the rest screen's 210 after the form is hidden, so the change is not
  // seen and the next rest finds it set.
  EXPECT_EQ(h.window().calls(), (Strings{"Hide", "SetOpacity 210"}));
  EXPECT_TRUE(h.main().labTips.Visible());
  EXPECT_FALSE(p.cfPanel.Visible());
  EXPECT_FALSE(p.cfList.Visible());
  EXPECT_FALSE(p.cfWorkTime(0).Visible());
  EXPECT_FALSE(p.cfNaturalBreaks.Visible());
  // The next opening shows the list hidden.
  h.core().ShowPanel(true);
  EXPECT_FALSE(p.cfList.Visible());
  EXPECT_TRUE(p.cfPanel.Visible());
}

TEST(ShowPanelTest, ARestThatStartsClosesThePanelWithoutWritingAndStaysUp) {
  AppHarness h;
  h.StoreLengths(60);
  StartWithPanelOpen(h);
  // 60 seconds are 600 ticks; the 601st starts the rest.
  h.RunTicks(601);
  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
  // The window was already up for the panel and stays up for the rest; only what it shows changes.
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(h.core().PanelShown);
  EXPECT_FALSE(h.app->panel().cfPanel.Visible());
  EXPECT_TRUE(h.main().labTips.Visible());
  EXPECT_EQ(h.window().opacity(), 210);
  // Closing with Done or Esc writes the product values. A rest that closes the panel is not the
  // user's doing and writes nothing.
  EXPECT_TRUE(h.settings.writes().empty());

  // Closing again during the rest leaves the rest screen up.
  h.core().ShowPanel(false);
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.window().opacity(), 210);
}

TEST(ShowPanelTest, DuringARestWithoutThePanelOpeningDoesNothing) {
  AppHarness h;
  h.StartWithLengths(60);
  h.RunTicks(601);
  ASSERT_TRUE(h.window().visible());
  h.window().ClearRecords();
  h.core().ShowPanel(true);
  EXPECT_FALSE(h.core().PanelShown);
  EXPECT_FALSE(h.app->panel().cfPanel.Visible());
  EXPECT_TRUE(h.main().labTips.Visible());
  // Not even a repeated Show or a new opacity, which would disturb the rest screen.
  EXPECT_TRUE(h.window().calls().empty());
}

TEST(ShowPanelTest, OpeningCountsTheTicksOwedFirst) {
  // A loaded main loop: the wake-up for the end of the work period has not come yet.
  AppHarness h;
  h.StartWithLengths(60);
  // Wake-ups come so late that none arrives during this test. Advance moves the clock on, and the
  // ticks are counted when something else asks for them.
  h.timers.set_lateness([] { return std::int64_t{1'000'000'000}; });
  h.timers.Advance(1000);
  h.core().ShowPanel(true);
  // One second has passed, so ten ticks were owed, and opening the panel counted them before
  // anything else.
  EXPECT_EQ(h.core().BusyCount, 10);
  EXPECT_TRUE(h.core().PanelShown);
  h.core().ShowPanel(false);

  // When the owed ticks run the work period out, the rest comes and the panel does not.
  h.timers.Advance(59'100);
  h.core().ShowPanel(true);
  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(h.core().PanelShown);
  EXPECT_FALSE(h.app->panel().cfPanel.Visible());
}

constexpr char kNaturalBreaksOnTip[] = "离开电脑的时间算作休息：已开启，单击关闭";
constexpr char kNaturalBreaksOffTip[] = "离开电脑的时间算作休息：已关闭，单击开启";

// The switch's picture and, once the pointer rests on it, its tooltip.
std::pair<std::string, std::string> SwitchShows(AppHarness& h) {
  const ui::Image& toggle = h.app->panel().cfNaturalBreaks;
  const RectF box = toggle.Bounds();
  // Off the switch first, so that the form hands the tooltip over afresh.
  h.window().MovePointer(h.app->panel().cfPanel.Left() + 300, h.app->panel().cfPanel.Top() + 250);
  h.window().MovePointer(box.left + box.width / 2, box.top + box.height / 2);
  // The tip is read from the window, so this checks what was handed over and not just what the
  // element holds.
  return {PictureName(toggle.GetPicture().data()), h.window().tool_tip()};
}

TEST(NaturalBreaksSwitchTest, ShowsTheSettingInForceAndEachClickSwitchesAndStoresIt) {
  using Shown = std::pair<std::string, std::string>;
  const Shown on{"cfNaturalBreaks1", kNaturalBreaksOnTip};
  const Shown off{"cfNaturalBreaks0", kNaturalBreaksOffTip};
  struct Case {
    const char* what;
    std::optional<std::int32_t> stored;
    bool in_force;
  };
  // Only 0 switches the setting off. A number that is neither 0 nor 1 is treated like nothing
  // stored, which means on.
  const Case cases[] = {
      {"nothing stored", std::nullopt, true},
      {"1 stored", 1, true},
      {"0 stored", 0, false},
      {"2 stored reads as the default", 2, true},
      {"-1 stored reads as the default", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness h;
    h.StoreLengths(5400, 600);
    if (c.stored) {
      h.settings.Set("NaturalBreaks", *c.stored);
    }
    StartWithPanelOpen(h);
    ui::SettingsPanel& p = h.app->panel();
    ASSERT_EQ(h.core().NaturalBreaks, c.in_force);
    EXPECT_EQ(SwitchShows(h), c.in_force ? on : off);
    EXPECT_EQ(h.window().cursor(), CursorShape::kHand);
    // Counted from here, so that the checks below concern the clicks alone.
    const std::size_t writes_before = h.settings.writes().size();

    // Each click is in force and stored at once, and the switch shows what is in force.
    for (int click = 1; click <= 3; ++click) {
      // Odd clicks give the opposite of the starting state and even ones bring it back: from on,
      // three clicks give off, on, off.
      const bool now_on = click % 2 == 1 ? !c.in_force : c.in_force;
      h.ClickOn(p.cfNaturalBreaks);
      EXPECT_EQ(h.core().NaturalBreaks, now_on) << click;
      // One write for each click, no more. Asserted, because back() needs a list that is not
      // empty.
      ASSERT_EQ(h.settings.writes().size(), writes_before + static_cast<std::size_t>(click));
      EXPECT_EQ(h.settings.writes().back(), now_on ? "NaturalBreaks=1" : "NaturalBreaks=0");
      EXPECT_EQ(SwitchShows(h), now_on ? on : off) << click;
    }
    // The panel stays open; closing and opening it again shows the same state.
    EXPECT_TRUE(p.cfPanel.Visible());
    h.ClickOn(p.cfClose);
    h.core().ShowPanel(true);
    // Three clicks are an odd number, so the switch ends opposite to where it started.
    EXPECT_EQ(SwitchShows(h), c.in_force ? off : on);
  }
}

TEST(NaturalBreaksSwitchTest, CoversNoOtherControlAndNoneCoversIt) {
  AppHarness h;
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  const RectF toggle = p.cfNaturalBreaks.Bounds();
  // An empty box would meet no other element, and the search below would pass without checking
  // anything.
  ASSERT_FALSE(toggle.IsEmpty());
  // On the face, whole.
  EXPECT_EQ(p.cfPanel.Bounds().Union(toggle), p.cfPanel.Bounds());

  // Every other element of the panel, face and list overlay: the elements above the rest
  // screen's topmost one.
  const std::vector<ui::Element*>& elements = h.main().form().Elements();
  // The elements come topmost first and imMode 3 is the first one below the panel, so the loop
  // stops there.
  const ui::Element* rest_screen_top = h.main().form().Find("imMode", 3);
  ASSERT_NE(rest_screen_top, nullptr);
  std::vector<std::string> met;
  int seen = 0;
  for (const ui::Element* element : elements) {
    if (element == rest_screen_top) {
      break;
    }
    ++seen;
    // The switch itself and the face it stands on meet the box by design and are left out.
    if (element == &p.cfNaturalBreaks || element == &p.cfPanel) {
      continue;
    }
    if (element->Bounds().Intersects(toggle)) {
      met.push_back(element->name());
    }
  }
  // The same 27 elements the stacking test lists. The number guards the search against ending
  // early and finding nothing.
  EXPECT_EQ(seen, 27);
  // The list's backdrop comes down over the face's whole bottom row as it does over the list
  // icon and the quit icon; it lies above them all, so the open list hides them alike.
  EXPECT_EQ(met, (Strings{"cfList"}));
  // The list covers the neighbouring icons as well, so the overlap with the switch is nothing
  // special to it.
  EXPECT_TRUE(p.cfList.Bounds().Intersects(p.cfView.Bounds()));
  EXPECT_TRUE(p.cfList.Bounds().Intersects(p.cfExit.Bounds()));

  // With the list hidden, the switch takes every click over its rectangle.
  for (const auto& [x, y] : std::initializer_list<std::pair<double, double>>{
           {toggle.left, toggle.top},
           {toggle.Right() - 0.5, toggle.top},
           {toggle.left, toggle.Bottom() - 0.5},
           {toggle.Right() - 0.5, toggle.Bottom() - 0.5}}) {
    // The four corners, the right and bottom ones taken half a pixel inside the box, since a point
    // on the far edge need not belong to it.
    EXPECT_EQ(h.main().form().HitTest(x, y), &p.cfNaturalBreaks) << x << "," << y;
  }
  // And the controls beside it take theirs: a click on each of them stores nothing of it.
  h.ClickOn(p.cfView);
  // The click on cfView opened the list, which lies above the digits; it is put away before a
  // digit is clicked.
  p.ShowClipList(false);
  h.ClickOn(p.imPwdNew(0));
  for (const std::string& write : h.settings.writes()) {
    EXPECT_FALSE(write.starts_with("NaturalBreaks")) << write;
  }
}

TEST(LengthChoiceTest, WorkOptionsSetTheLengthAndStoreItAtOnce) {
  const std::pair<int, MarkerOffset> options[] = {
      {45, {24, 48}}, {60, {45, 115}}, {75, {104, 160}}, {90, {192, 182}}};
  AppHarness h;
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  // From the longest option down, so that the loop ends on 45 minutes, the option clicked again
  // afterwards.
  for (int i = 3; i >= 0; --i) {
    const auto& [minutes, offset] = options[i];
    h.ClickOn(p.cfWorkTime(i));
    // The core counts ticks and the store keeps seconds: 45 minutes are 27000 ticks and are stored
    // as 2700.
    EXPECT_EQ(h.core().BusyTicks, minutes * 600) << i;
    EXPECT_EQ(h.settings.writes().back(), "BusyExpired=" + std::to_string(minutes * 60)) << i;
    EXPECT_EQ(OffsetOnFace(h, p.cfWork), offset) << i;
  }
  EXPECT_EQ(h.settings.writes().size(), 4u);
  // The marked option again: the same value written again, the marker where it was.
  h.ClickOn(p.cfWorkTime(0));
  EXPECT_EQ(h.settings.writes(),
            (Strings{"BusyExpired=5400", "BusyExpired=4500", "BusyExpired=3600", "BusyExpired=2700",
                     "BusyExpired=2700"}));
  EXPECT_EQ(OffsetOnFace(h, p.cfWork), (MarkerOffset{24, 48}));
  // A click on the marker reaches the spot above it.
  h.window().Click(p.cfWork.Left() + 10, p.cfWork.Top() + 20);
  // The sixth write shows that the 45-minute spot took the click and the marker did not swallow
  // it.
  EXPECT_EQ(h.settings.writes().size(), 6u);
}

TEST(LengthChoiceTest, RestOptionsSetTheLengthAndTheProgressStep) {
  const std::pair<int, MarkerOffset> options[] = {
      {10, {168, 46}}, {7, {228, 62}}, {5, {272, 94}}, {3, {280, 148}}};
  AppHarness h;
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  for (int i = 0; i < 4; ++i) {
    const auto& [minutes, offset] = options[i];
    h.ClickOn(p.cfRestTime(i));
    EXPECT_EQ(h.core().RestTicks, minutes * 600) << i;
    EXPECT_EQ(h.settings.writes().back(), "RestExpired=" + std::to_string(minutes * 60)) << i;
    EXPECT_EQ(OffsetOnFace(h, p.cfRest), offset) << i;
    // The step is the track of 1024 divided by the rest's ticks: about 0.17 for 6000 ticks and
    // 0.57 for 1800. The cast rounds the expected value to float as the stored one is; an uncast
    // double would differ in its last digits.
    EXPECT_EQ(h.core().ProgressStep, static_cast<float>(1024.0 / (minutes * 600))) << i;
  }
}

TEST(LengthChoiceTest, ANewRestLengthRunsTheNextRestAcrossTheWholeTrack) {
  AppHarness h;
  h.StoreLengths(60, 600);
  StartWithPanelOpen(h);
  // Three minutes replace the stored ten. Had the old step been kept, the line would reach only
  // about 307 of 1024 in the 1800 ticks of the new rest.
  h.ClickOn(h.app->panel().cfRestTime(3));
  h.ClickOn(h.app->panel().cfClose);
  h.RunTicks(601);
  ASSERT_EQ(h.core().CycleState, CycleState::kRest);
  // One tick short of the 1800: the line stands at about 1023.4.
  h.RunTicks(1799);
  EXPECT_LT(h.main().lnHold.X2(), 1024);
  h.RunTicks(1);
  EXPECT_EQ(h.main().lnHold.X2(), 1024);  // the rest's last tick
  EXPECT_TRUE(h.window().visible());
  // The last tick of the rest still shows the screen with the full line; the tick after it hides
  // the form.
  h.RunTicks(1);
  EXPECT_FALSE(h.window().visible());
}

TEST(LengthChoiceTest, AWorkLengthShorterThanTheWorkDoneStartsTheRestOnTheNextTick) {
  AppHarness h;
  h.StartWithLengths(5400);
  // 30000 of the 54000 ticks of 90 minutes, already more than the 27000 that 45 minutes allow.
  h.RunTicks(30000);
  h.core().ShowPanel(true);
  h.ClickOn(h.app->panel().cfWorkTime(0));
  EXPECT_EQ(h.core().BusyTicks, 27000);
  // The choice alone starts no rest. The state changes on a tick, so the click's own work is
  // finished first.
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  EXPECT_TRUE(h.core().PanelShown);
  h.RunTicks(1);
  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
  EXPECT_FALSE(h.core().PanelShown);
  EXPECT_TRUE(h.window().visible());

  // The same when the panel is closed straight after: the hidden form's next wake-up is the
  // very next tick.
  AppHarness closed;
  closed.StartWithLengths(5400);
  closed.RunTicks(30000);
  closed.core().ShowPanel(true);
  closed.ClickOn(closed.app->panel().cfWorkTime(0));
  closed.ClickOn(closed.app->panel().cfClose);
  EXPECT_FALSE(closed.window().visible());
  // A single tick must do. A wake-up still planned for the end of the old 90 minutes would come
  // 24000 ticks after the closing.
  closed.RunTicks(1);
  EXPECT_EQ(closed.core().CycleState, CycleState::kRest);
  EXPECT_TRUE(closed.window().visible());
}

TEST(WakeCodeChangeTest, EachClickStepsTheDigitAndStoresTheWholeCode) {
  AppHarness h;
  StartWithPanelOpen(h);  // the default code 021
  ui::SettingsPanel& p = h.app->panel();
  // A digit runs 0, 1, 2 and back to 0, so three clicks return to the start, and each stores all
  // three digits, not the changed one alone.
  for (int n = 0; n < 3; ++n) {
    h.ClickOn(p.imPwdNew(0));
  }
  EXPECT_EQ(h.settings.writes(), (Strings{"WakeCode=121", "WakeCode=221", "WakeCode=021"}));
  EXPECT_EQ(h.core().StoredCode, (std::array<std::int32_t, 3>{0, 2, 1}));

  h.ClickOn(p.imPwdNew(2));
  EXPECT_EQ(h.settings.writes().back(), "WakeCode=022");
  EXPECT_EQ(h.core().StoredCode, (std::array<std::int32_t, 3>{0, 2, 2}));
  // The three digits and the text are kept side by side in the core and must change together, or
  // the code in force would differ from the one stored.
  EXPECT_EQ(h.core().WakeCodeText, "022");
  EXPECT_EQ(p.PanelDigits, (std::array<std::int32_t, 3>{0, 2, 2}));
  EXPECT_EQ(PictureName(p.imPwdNew(2).GetPicture().data()), "imPWD2");
  h.ClickOn(p.imPwdNew(1));
  // The middle digit stood at 2 and wraps to 0.
  EXPECT_EQ(PictureName(p.imPwdNew(1).GetPicture().data()), "imPWD0");
  EXPECT_EQ(h.settings.writes().back(), "WakeCode=002");
}

TEST(WakeCodeChangeTest, ARepairedCodeIsWrittenWholeAndEntryIsLeftAlone) {
  AppHarness h;
  h.settings.Set("WakeCode", std::string("9x1"));  // start-up makes it 001
  StartWithPanelOpen(h);
  h.core().EnteredCode = {1, -1, -1};
  h.ClickOn(h.app->panel().imPwdNew(2));
  // The repair at start was not written. The first click stores the repaired code with the last
  // digit stepped from 1 to 2, which replaces the bad text.
  EXPECT_EQ(h.settings.writes(), (Strings{"WakeCode=002"}));
  // Changing the code leaves a partly typed entry as it is; the two are separate arrays.
  EXPECT_EQ(h.core().EnteredCode, (std::array<std::int32_t, 3>{1, -1, -1}));
  // The indices run from 0 to 2. A wrong one throws before anything is stored, as the unchanged
  // count below shows.
  EXPECT_THROW(h.app->panel().imPwdNew_Click(3), std::out_of_range);
  EXPECT_EQ(h.settings.writes().size(), 1u);
}

TEST(ClosingTest, DoneAndEscCloseThePanelAndWriteTheProductValues) {
  const Strings product = {"Updated=" + std::string(ReleaseDateText),
                           "Author=" + std::string(AuthorCreditText),
                           "Website=https://tavio.example.com/"};
  for (const bool by_key : {false, true}) {
    AppHarness h;
    StartWithPanelOpen(h);
    const std::int32_t busy_count = h.core().BusyCount;
    if (by_key) {
      // Another key first, to show that the panel closes on Esc and not on whatever is pressed.
      h.window().PressKey(U'a');
      EXPECT_TRUE(h.window().visible());
      h.window().PressKey(27);
    } else {
      h.ClickOn(h.app->panel().cfClose);
    }
    EXPECT_FALSE(h.window().visible()) << by_key;
    EXPECT_FALSE(h.core().PanelShown) << by_key;
    EXPECT_EQ(h.settings.writes(), product) << by_key;
    // Opening and closing the panel does not restart the work period.
    EXPECT_EQ(h.core().BusyCount, busy_count) << by_key;

    h.core().ShowPanel(true);
    h.ClickOn(h.app->panel().cfClose);
    // The three values are written on every closing, not just the first, so two closings make six
    // writes.
    EXPECT_EQ(h.settings.writes().size(), 6u) << by_key;
  }
  EXPECT_EQ(ReleaseDateText.size(), 10u);
  EXPECT_FALSE(AuthorCreditText.empty());
}

// Where the system holds the keys for the rest screen by grabbing the keyboard, the keys come
// to the form itself; held keys do nothing there either.
TEST(ClosingTest, EscDuringARestWithoutThePanelIsHeldLikeEveryOtherKey) {
  AppHarness h;
  h.StartWithLengths(60, 10);
  // Taken from the core instead of written out, so it stays one tick past the work period whatever
  // the length.
  h.RunTicks(h.core().BusyTicks + 1);
  ASSERT_EQ(h.core().CycleState, CycleState::kRest);
  ASSERT_TRUE(h.window().visible());
  ASSERT_FALSE(h.app->panel().cfPanel.Visible());

  h.window().PressKey(27);
  // A closing would have left the product values here, so the empty list shows that Esc did not
  // reach the closing code at all.
  EXPECT_TRUE(h.settings.writes().empty());
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(h.app->panel().cfPanel.Visible());

  // After the rest, the panel opened during work closes on Esc as before.
  h.RunTicks(h.core().RestTicks + 1);
  ASSERT_FALSE(h.window().visible());
  h.core().ShowPanel(true);
  h.window().PressKey(27);
  EXPECT_FALSE(h.window().visible());
  // The three product values of this one closing; the Esc during the rest added nothing.
  EXPECT_EQ(h.settings.writes().size(), 3u);
}

TEST(ClosingTest, QuittingTakesADoubleClickAndRemovesTheAutostartValue) {
  AppHarness h;
  h.processes.SetExecutablePath(kExe);
  StartWithPanelOpen(h);
  // Makes sure there is a value to remove; otherwise the check after quitting would prove nothing.
  ASSERT_FALSE(AutostartValue(h).empty());

  h.ClickOn(h.app->panel().cfExit);
  EXPECT_EQ(h.quits, 0);
  EXPECT_FALSE(AutostartValue(h).empty());

  DoubleClickOn(h, h.app->panel().cfExit);
  EXPECT_EQ(h.quits, 1);
  EXPECT_EQ(AutostartValue(h), "");
  // The keyboard hook is installed once and removed once, so quitting does not leave it behind.
  EXPECT_EQ(h.hook.calls(), (Strings{"install", "remove"}));
  EXPECT_FALSE(h.window().visible());
  // Quitting does not pass through the ordinary closing, which would write the product values.
  EXPECT_TRUE(h.settings.writes().empty());

  // The next start registers it again.
  h.app.reset();
  // The harness keeps its store when the program object goes, so the value really was missing and
  // this start puts it back.
  h.Start();
  EXPECT_EQ(AutostartValue(h), std::string("\"") + kExe + "\"");
}

TEST(ClosingTest, TheAddressSpotOpensTheAddressOnADoubleClick) {
  AppHarness h;
  StartWithPanelOpen(h);
  h.ClickOn(h.app->panel().cfSite);
  // A single click must not open a browser, since the spot is easily hit by chance.
  EXPECT_TRUE(h.session.opened().empty());
  DoubleClickOn(h, h.app->panel().cfSite);
  EXPECT_EQ(h.session.opened(), (Strings{"https://tavio.example.com/"}));
  EXPECT_TRUE(h.core().PanelShown);
  EXPECT_TRUE(h.settings.writes().empty());
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// The lines the picture list shows.
Strings ListLines(AppHarness& h) {
  Strings lines;
  const ui::ListBox& list = h.app->panel().cfFiles;
  for (int i = 0; i < list.ListCount(); ++i) {
    lines.push_back(list.List(i));
  }
  return lines;
}

std::string StoredClips(AppHarness& h) {
  std::string value;
  h.settings.ReadText("TavioClips", "<none>", value);
  return value;
}

// The open dialog hands back `path` when the add button asks; "" cancels it.
void ChooseNext(AppHarness& h, const std::string& path) {
  // The path is captured by copy: the script runs later, on a click, when the caller's string may
  // be gone. It stays in place for further clicks until it is replaced.
  h.dialogs.open_script = [path](FileDialogRequest& r) {
    if (path.empty()) {
      return DialogOutcome{0, 0};
    }
    // The path is handed back in the request's own buffer, filled to its full length.
    PadWithNuls(path, static_cast<std::size_t>(r.file_buffer_chars), r.file_buffer);
    return DialogOutcome{1, 0};
  };
}

TEST(PictureListTest, OpeningShowsTheStoredPathsInOrderAndNeverDoubled) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("C:\\a.jpg|D:\\b c\\d.gif|C:\\a.jpg"));
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  EXPECT_FALSE(p.cfFiles.Visible());
  h.ClickOn(p.cfView);
  EXPECT_TRUE(p.cfFiles.Visible() && p.cfList.Visible() && p.cfAppend.Visible());
  h.ClickOn(p.cfView);
  // Reopening replaces the rows instead of adding to them, while a path that is stored twice keeps
  // both of its rows.
  EXPECT_EQ(ListLines(h), (Strings{"C:\\a.jpg", "D:\\b c\\d.gif", "C:\\a.jpg"}));
  EXPECT_EQ(p.cfFiles.ListIndex(), -1);

  h.settings.Set("TavioClips", std::string(""));
  h.ClickOn(p.cfView);
  // An empty stored text means no rows, not one row with an empty path.
  EXPECT_TRUE(ListLines(h).empty());
}

TEST(PictureListTest, AddingStoresTheListWithTheNewPathLastAndSelected) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("C:\\a.jpg|C:\\b.jpg"));
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  h.ClickOn(p.cfView);
  ChooseNext(h, "C:\\pics\\new.jpg");
  h.ClickOn(p.cfAppend);
  EXPECT_EQ(ListLines(h), (Strings{"C:\\a.jpg", "C:\\b.jpg", "C:\\pics\\new.jpg"}));
  EXPECT_EQ(p.cfFiles.ListIndex(), 2);
  EXPECT_EQ(StoredClips(h), "C:\\a.jpg|C:\\b.jpg|C:\\pics\\new.jpg");
  // The core's own list changes along with the store, so the new picture counts without a restart.
  EXPECT_EQ(h.core().Clips.ClipListText, "C:\\a.jpg|C:\\b.jpg|C:\\pics\\new.jpg");
  // The chooser started in the program's folder with the picture filter, over the main form.
  const FileDialogRequest& r = h.dialogs.open_requests.at(0);
  EXPECT_EQ(r.initial_dir, std::string(AppHarness::kProgramFolder) + "\\");
  EXPECT_EQ(r.owner, static_cast<WindowHandle>(h.window().NativeHandle()));
  // The filter is a run of texts separated by NUL characters; the part before the first one is the
  // description the user sees.
  EXPECT_EQ(r.filter.substr(0, r.filter.find('\0')), "所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib;*.png)");

  // The same path again is simply one more line.
  h.ClickOn(p.cfAppend);
  EXPECT_EQ(ListLines(h).size(), 4u);
}

TEST(PictureListTest, ACancelledChoiceChangesNothing) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("C:\\a.jpg"));
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  h.ClickOn(p.cfView);
  // Counted after the list is open, so that just the add button's effect is compared.
  const std::size_t writes = h.settings.writes().size();
  ChooseNext(h, "");
  h.ClickOn(p.cfAppend);
  EXPECT_EQ(ListLines(h), (Strings{"C:\\a.jpg"}));
  EXPECT_EQ(h.settings.writes().size(), writes);
  EXPECT_TRUE(h.windows.messages().empty());
}

TEST(PictureListTest, ARestStartingWhileTheChooserIsUpCancelsItAndStoresNothing) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("C:\\a.jpg"));
  h.StoreLengths(60);
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  h.ClickOn(p.cfView);
  const std::size_t writes = h.settings.writes().size();
  bool rest_came_while_up = false;
  // The work period runs out while the chooser is up; a choice after that is too late.
  h.dialogs.open_script = [&h, &rest_came_while_up](FileDialogRequest& r) {
    // This runs inside the click on the add button, while the chooser is still up, so the rest
    // starts in the middle of the panel's own handler.
    h.RunTicks(601);
    rest_came_while_up = h.core().CycleState == CycleState::kRest;
    PadWithNuls("C:\\pics\\late.jpg", static_cast<std::size_t>(r.file_buffer_chars), r.file_buffer);
    // The chooser reports a choice although it was cancelled. The panel must therefore check for
    // itself, when it gets control back, whether the choice still counts.
    return DialogOutcome{1, 0};
  };
  h.ClickOn(p.cfAppend);
  // Makes sure the rest did start in time; without that, the checks below would say nothing about
  // a late choice.
  ASSERT_TRUE(rest_came_while_up);
  EXPECT_EQ(h.dialogs.cancelled_while_open, 1);
  EXPECT_EQ(StoredClips(h), "C:\\a.jpg");
  EXPECT_EQ(h.settings.writes().size(), writes);
  EXPECT_EQ(ListLines(h), (Strings{"C:\\a.jpg"}));
  EXPECT_TRUE(h.windows.messages().empty());
  // The rest screen is up without the panel.
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(p.cfPanel.Visible());
  EXPECT_FALSE(p.cfFiles.Visible());
}

TEST(PictureListTest, APathTheListCannotHoldIsRefusedWithAMessage) {
  // The stored text separates paths with a bar, so "/home/u/a|b.jpg" would come back as
  // "/home/u/a" and "b.jpg". Line feeds and carriage returns are refused as well.
  for (const std::string path : {"/home/u/a|b.jpg", "/home/u/two\nlines.jpg", "/tmp/x\r.jpg"}) {
    AppHarness h;
    h.settings.Set("TavioClips", std::string("/home/u/a.jpg"));
    StartWithPanelOpen(h);
    ui::SettingsPanel& p = h.app->panel();
    h.ClickOn(p.cfView);
    const std::size_t writes = h.settings.writes().size();
    ChooseNext(h, path);
    h.ClickOn(p.cfAppend);
    EXPECT_EQ(ListLines(h), (Strings{"/home/u/a.jpg"})) << path;
    EXPECT_EQ(h.settings.writes().size(), writes) << path;
    // Exactly one message, so the user learns why the picture did not appear in the list.
    EXPECT_EQ(h.windows.messages(), (Strings{std::string(ui::SettingsPanel::kPathRefusedText)}))
        << path;
  }
}

TEST(PictureListTest, RemovingStoresTheRestAndNeedsASelection) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("C:\\a.jpg|C:\\b.jpg"));
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  h.ClickOn(p.cfView);
  const std::size_t writes = h.settings.writes().size();
  h.ClickOn(p.cfRemove);
  EXPECT_EQ(ListLines(h).size(), 2u) << "nothing selected, nothing removed";
  EXPECT_EQ(h.settings.writes().size(), writes);

  // A click on the first row selects it; remove takes it out.
  const RectF list = p.cfFiles.Bounds();
  // Half a row down from the top of the list is the middle of its first row.
  h.window().Click(list.left + 10, list.top + p.cfFiles.RowHeight() / 2);
  ASSERT_EQ(p.cfFiles.ListIndex(), 0);
  h.ClickOn(p.cfRemove);
  EXPECT_EQ(ListLines(h), (Strings{"C:\\b.jpg"}));
  // The selection is cleared and does not pass to the row that moved up, so a second click on
  // remove cannot take out a picture nobody chose.
  EXPECT_EQ(p.cfFiles.ListIndex(), -1);
  EXPECT_EQ(StoredClips(h), "C:\\b.jpg");

  p.cfFiles.SetListIndex(0);
  h.ClickOn(p.cfRemove);
  // Removing the last path stores an empty text, which opens as an empty list below.
  EXPECT_EQ(StoredClips(h), "");
  h.ClickOn(p.cfView);
  EXPECT_TRUE(ListLines(h).empty());
}

TEST(PictureListTest, HidingAndClosingWriteNothingToTheList) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("C:\\a.jpg"));
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  h.ClickOn(p.cfView);
  const std::size_t writes = h.settings.writes().size();
  h.ClickOn(p.cfHide);
  EXPECT_FALSE(p.cfFiles.Visible());
  EXPECT_EQ(h.settings.writes().size(), writes);
  h.ClickOn(p.cfView);
  h.ClickOn(p.cfClose);
  EXPECT_EQ(StoredClips(h), "C:\\a.jpg");
  // Closing with Done writes the product values, so the number of writes may grow; what matters is
  // that none of them is the list's.
  for (const std::string& write : h.settings.writes()) {
    EXPECT_EQ(write.rfind("TavioClips", 0), std::string::npos) << write;
  }
}

TEST(PictureListTest, ALongPathIsShortenedInItsMiddleToFitTheList) {
  AppHarness h;
  // 99 characters, with a file name of 15 that the checks below look for at the end.
  const std::string path = "C:\\" + std::string(80, 'x') + "\\the-picture.jpg";
  h.settings.Set("TavioClips", path);
  StartWithPanelOpen(h);
  ui::SettingsPanel& p = h.app->panel();
  h.ClickOn(p.cfView);
  fakes::RecordingPainter painter;
  p.cfFiles.Paint(painter);
  std::string drawn;
  for (const std::string& op : painter.ops()) {
    if (op.rfind("text ", 0) == 0) {
      // A recorded text reads "text", the words drawn, "at" and the place. The 5 skips "text" and
      // its space, leaving the words; the last row drawn is kept.
      drawn = op.substr(5, op.find(" at ") - 5);
    }
  }
  // The start of the path and its whole file name remain, the parts that tell pictures apart; the
  // ellipsis replaces the middle.
  EXPECT_EQ(drawn.rfind("C:\\xx", 0), 0u) << drawn;
  EXPECT_NE(drawn.find("…"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.substr(drawn.size() - 15), "the-picture.jpg") << drawn;
  // Measured in the font given here, the text must leave 4 pixels of the list's width free.
  EXPECT_LE(h.measurer.MeasureText(drawn, {"宋体", 9, false}).width, p.cfFiles.Bounds().width - 4);
  // The line itself is the whole path.
  EXPECT_EQ(p.cfFiles.List(0), path);
}

}  // namespace
}  // namespace kt
