#include <gtest/gtest.h>

#include "core/error.h"
#include "core/wake_mode_cases.h"
#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;
using fakes::PictureName;

// Up to 600 ticks the text gives seconds, above that minutes rounded with halves to even: 900
// ticks are 1.5 minutes and give 2, while 1500 are 2.5 and also give 2.
TEST(WorkTimeTextTest, MinutesAboveOneMinuteSecondsUpToIt) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {27000, "45分钟"}, {36000, "60分钟"}, {600, "60秒钟"}, {900, "2分钟"},
      {1500, "2分钟"},   {10, "1秒钟"},     {610, "1分钟"},  {54000, "90分钟"},
  };
  for (const auto& [ticks, text] : cases) {
    EXPECT_EQ(WorkTimeText(ticks), text) << ticks;
  }
}

TEST(EaseShowTest, TipsForStoredWorkLengths) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {2700, "连续工作了45分钟，您休息一下吧～"}, {3600, "连续工作了60分钟，您休息一下吧～"},
      {60, "连续工作了60秒钟，您休息一下吧～"},   {90, "连续工作了2分钟，您休息一下吧～"},
      {150, "连续工作了2分钟，您休息一下吧～"},
  };
  for (const auto& [seconds, tips] : cases) {
    AppHarness h;
    h.StartWithLengths(seconds);
    h.core().BusyCount = h.core().BusyTicks;
    h.core().NapTick();
    EXPECT_EQ(h.main().labTips.Caption(), tips) << seconds;
    EXPECT_TRUE(h.settings.writes().empty()) << seconds;
  }
}

TEST(EaseShowTest, RestScreenComesUpMaximisedTopmostWithAFreshEntry) {
  AppHarness h;
  h.StartWithLengths(2700);
  ui::fmMain& m = h.main();
  m.imErr.SetVisible(true);
  m.labTips.SetVisible(false);
  m.imPwdNew2(1).SetPicture(m.imPWD(2).GetPicture());
  h.core().EnteredCode = {0, 2, 1};
  h.window().ClearRecords();

  h.core().EaseShow();

  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
  EXPECT_EQ(h.core().RestCount, 0);
  EXPECT_EQ(m.lnHold.X2(), 0);
  EXPECT_FALSE(m.imErr.Visible());
  EXPECT_TRUE(m.labTips.Visible());
  EXPECT_EQ(h.core().EnteredCode, (std::array<std::int32_t, 3>{-1, -1, -1}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PictureName(m.imPwdNew2(i).GetPicture().data()), "imZ");
  }
  EXPECT_EQ(h.window().calls(), (std::vector<std::string>{"Maximize", "Show", "SetTopmost"}));
  // The tip is centred 40 pixels above the middle suggestion.
  EXPECT_DOUBLE_EQ(m.labTips.Left(), (1024 - m.labTips.Width()) / 2);
  EXPECT_DOUBLE_EQ(m.labTips.Top(), m.imWater.Top() - 40);
  EXPECT_DOUBLE_EQ(m.labTips.Width(),
                   h.measurer.MeasureText(m.labTips.Caption(), m.labTips.Font()).width);
}

TEST(DemonstrationTest, FirstStartShowsTheDemonstrationAndSwitchesToStandardLengths) {
  AppHarness h;
  h.Start();
  // With nothing stored, the demonstration works for 10 ticks, one second, and rests for 100.
  EXPECT_EQ(h.core().BusyTicks, 10);
  EXPECT_EQ(h.core().RestTicks, 100);
  h.RunTicks(10);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  ASSERT_TRUE(h.window().visible());
  EXPECT_EQ(h.main().labTips.Caption(), mdlSovane::kDemoTips);
  EXPECT_EQ(h.settings.writes(), (std::vector<std::string>{"BusyExpired=2700", "RestExpired=180"}));
  EXPECT_EQ(h.core().BusyTicks, 10);  // still the demonstration while it shows

  // 100 ticks of rest and the one that ends it. Only then do the standard lengths, stored when the
  // demonstration appeared, take effect in the running core.
  h.RunTicks(101);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.core().BusyTicks, 27000);
  EXPECT_EQ(h.core().RestTicks, 1800);
  // The step is a float, so 1800 steps come back to the line's 1024 only within a tolerance.
  EXPECT_NEAR(h.core().ProgressStep * 1800.0f, 1024.0f, 1e-3f);
  EXPECT_EQ(h.settings.writes().size(), 2u);  // the switch itself writes nothing
}

TEST(DemonstrationTest, StartUpKeepsTheDemonstrationLengthsAndAPostponementEndsIt) {
  AppHarness h;
  h.Start();
  EXPECT_EQ(h.core().BusyTicks, 10);  // the start's EaseHide(-1, keep) left it
  h.RunTicks(11);
  // KeepLengths::kNo is what lets the standard lengths in; the hide during start-up keeps the
  // demonstration's.
  h.core().EaseHide(1200, KeepLengths::kNo);
  EXPECT_EQ(h.core().BusyTicks, 27000);
  EXPECT_EQ(h.core().RestTicks, 1800);
}

TEST(EaseHideTest, BusyCountFromTheTicksToTheNextRest) {
  struct Case {
    std::int32_t busy_ticks, ticks_to_next_rest, busy_count;
  };
  const Case cases[] = {
      {27000, 6000, 21000}, {3000, 6000, 0}, {27000, 27000, 0}, {27000, 1, 26999},
      {27000, 0, 0},        {27000, -1, 0},  {27000, -500, 0},
  };
  for (const auto& c : cases) {
    AppHarness h;
    h.StartWithLengths(2700);
    h.core().BusyTicks = c.busy_ticks;
    h.core().BusyCount = 123;
    h.core().EaseHide(c.ticks_to_next_rest, KeepLengths::kNo);
    EXPECT_EQ(h.core().BusyCount, c.busy_count) << c.ticks_to_next_rest;
    EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  }
}

TEST(EaseHideTest, APostponementBringsTheNextRestAfterItsLengthPlusOneTick) {
  AppHarness h;
  h.StartWithLengths(2700);
  h.RunTicks(27001);
  ASSERT_TRUE(h.window().visible());
  h.RunTicks(50);
  h.core().EaseHide(6000, KeepLengths::kNo);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.main().lnHold.X2(), 0);
  h.RunTicks(6000);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
}

TEST(EndRestTest, TheLockedModeLocksOnceAndSwitchesToTheShortMode) {
  for (const WakeMode mode : testing::kEveryWakeMode) {
    AppHarness h;
    h.StartWithLengths(2700, 10);
    SCOPED_TRACE(testing::WakeModeName(mode));
    ui::fmMain& m = h.main();
    mdlSovane& core = h.core();
    m.ShowWakeMode(mode);
    core.WakeMode = mode;
    core.ModeUses = {1, 3, 2};
    core.SkipUsed = true;
    h.RunTicks(27001 + 101);
    ASSERT_FALSE(h.window().visible());
    const bool locked = mode == WakeMode::kLocked;
    EXPECT_EQ(h.session.locks(), locked ? 1 : 0);
    const WakeMode after = locked ? WakeMode::kShort : mode;
    EXPECT_EQ(core.WakeMode, after);
    for (const WakeMode shown : testing::kEveryWakeMode) {
      EXPECT_EQ(m.imMode(static_cast<int>(shown)).Visible(), shown == after)
          << testing::WakeModeName(shown);
    }
    // The postponements granted are cleared; the skips of this run stay counted.
    EXPECT_EQ(core.ModeUses, (ModeUseCounts{0, 0, 2}));
    EXPECT_FALSE(core.SkipUsed);
  }
}

// The message takes the routine from the first argument; the source given to Error, such as
// NextClip, does not appear in it.
TEST(FailureMessageTest, RoutineNumberAndDescriptionWithNothingBetween) {
  EXPECT_EQ(FailureMessage("EaseHide", Error(481, "NextClip", "Invalid picture")),
            "EaseHide::(481)Invalid picture");
  EXPECT_EQ(FailureMessage("AppEnter", Error(7, "x", "内存不足")), "AppEnter::(7)内存不足");
}

}  // namespace
}  // namespace kt
