#include "ui/rest_screen/wake_controls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;
using fakes::PictureName;
using ui::ModeUseCounts;
using Code = std::array<std::int32_t, 3>;

// Every state the counters can be in: long postponements 0 .. 1, short ones 0 .. 3, skips
// 0 .. 3, and whether a skip was granted since the last full rest.
struct Counters {
  ModeUseCounts uses;
  bool skip_used;
};
std::vector<Counters> EveryCounterState() {
  std::vector<Counters> states;
  for (std::int32_t long_uses = 0; long_uses <= 1; ++long_uses) {
    for (std::int32_t short_uses = 0; short_uses <= 3; ++short_uses) {
      for (std::int32_t skips = 0; skips <= 3; ++skips) {
        for (bool skip_used : {false, true}) {
          states.push_back({{long_uses, short_uses, skips}, skip_used});
        }
      }
    }
  }
  return states;
}
std::string Describe(std::int32_t mode, const Counters& c) {
  return "mode " + std::to_string(mode) + " uses " + std::to_string(c.uses[0]) + "," +
         std::to_string(c.uses[1]) + "," + std::to_string(c.uses[2]) +
         (c.skip_used ? " skip used" : "");
}

// The program during a rest, with the rest screen clicked where a user clicks it.
struct RestHarness : AppHarness {
  explicit RestHarness(std::int32_t busy_seconds = 5400, std::int32_t delay_minutes = 3) {
    settings.Set("BusyExpired", busy_seconds);
    settings.Set("RestExpired", 600);
    settings.Set("DelayMinute", delay_minutes);
    Start();
  }
  // The work period is up: the next tick brings the rest screen.
  void StartRest() {
    {
      TickSource::Change change(core().tmrNap());
      core().BusyCount = core().BusyTicks;
    }
    RunTicks(1);
  }
  void ClickOn(const ui::Image& image) {
    window().Click(image.Left() + image.Width() / 2, image.Top() + image.Height() / 2);
  }
  // Clicks each cell until it shows the digit wanted.
  void Enter(const Code& code) {
    for (int i = 0; i < 3; ++i) {
      for (int clicks = 0;
           core().EnteredCode[static_cast<std::size_t>(i)] != code[static_cast<std::size_t>(i)];
           ++clicks) {
        ASSERT_LT(clicks, 4);
        ClickOn(main().imPwdNew2(i));
      }
    }
  }
  void EnterStoredCode() { Enter(core().StoredCode); }
  void Confirm() { ClickOn(main().imN); }
  // Puts the screen in `mode` with the counters as given, as earlier rests would have left it.
  void Prepare(std::int32_t mode, const Counters& counters) {
    main().ModeUses = counters.uses;
    main().SkipUsed = counters.skip_used;
    for (int i = 0; i < 4; ++i) {
      main().imMode(i).SetVisible(i == mode);
    }
    main().WakeMode = mode;
  }
  // The one mode picture that shows, or -1 when there is not exactly one.
  int ShownMode() {
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
      if (main().imMode(i).Visible()) {
        if (shown != -1) {
          return -1;
        }
        shown = i;
      }
    }
    return shown;
  }
};

TEST(WakeModeTest, AvailabilityFollowsTheLimits) {
  for (const Counters& c : EveryCounterState()) {
    SCOPED_TRACE(Describe(-1, c));
    EXPECT_FALSE(ui::ModeAvailable(ui::kModeLocked, c.uses, c.skip_used));
    EXPECT_EQ(ui::ModeAvailable(ui::kModeLong, c.uses, c.skip_used), c.uses[0] == 0);
    EXPECT_EQ(ui::ModeAvailable(ui::kModeShort, c.uses, c.skip_used), c.uses[1] < 3);
    EXPECT_EQ(ui::ModeAvailable(ui::kModeSkip, c.uses, c.skip_used), c.uses[2] < 3 && !c.skip_used);
  }
}

TEST(WakeModeTest, TheButtonGoesRoundZeroTwoOneThreeLeavingOutModesNotAvailable) {
  // The round in order; the locked mode closes it.
  const std::int32_t round[] = {0, 2, 1, 3};
  const auto place = [&](std::int32_t mode) {
    for (int i = 0; i < 4; ++i) {
      if (round[i] == mode) {
        return i;
      }
    }
    return -1;
  };
  for (const Counters& c : EveryCounterState()) {
    for (std::int32_t from = 0; from < 4; ++from) {
      SCOPED_TRACE(Describe(from, c));
      const std::int32_t next = ui::NextWakeMode(from, c.uses, c.skip_used);
      // The first available mode after `from` in the round, or the locked mode.
      std::int32_t expected = 0;
      for (int i = place(from) + 1; i < 4; ++i) {
        if (ui::ModeAvailable(round[i], c.uses, c.skip_used)) {
          expected = round[i];
          break;
        }
      }
      EXPECT_EQ(next, expected);
    }
  }
  // A few spelled out.
  EXPECT_EQ(ui::NextWakeMode(0, {0, 0, 0}, false), 2);
  EXPECT_EQ(ui::NextWakeMode(2, {0, 0, 0}, false), 1);
  EXPECT_EQ(ui::NextWakeMode(1, {0, 0, 0}, false), 3);
  EXPECT_EQ(ui::NextWakeMode(3, {0, 0, 0}, false), 0);
  EXPECT_EQ(ui::NextWakeMode(0, {1, 3, 0}, false), 3);
  EXPECT_EQ(ui::NextWakeMode(0, {1, 3, 0}, true), 0);
  EXPECT_EQ(ui::NextWakeMode(2, {1, 0, 3}, false), 0);
  EXPECT_EQ(ui::NextWakeMode(0, {0, 3, 3}, false), 1);
}

TEST(WakeModeTest, AfterAModeIsUsedUpTheScreenOffersShortLongThenSkipOrLocked) {
  struct Case {
    ModeUseCounts uses;
    bool skip_used;
    std::int32_t offered;
  };
  const Case cases[] = {
      {{0, 0, 0}, false, 2}, {{1, 2, 3}, true, 2}, {{0, 3, 0}, false, 1}, {{0, 3, 3}, true, 1},
      {{1, 3, 0}, false, 3}, {{1, 3, 1}, true, 3}, {{1, 3, 3}, false, 3}, {{1, 3, 3}, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ModeAfterUsedUp(c.uses, c.skip_used), c.offered)
        << c.uses[0] << c.uses[1] << c.uses[2] << c.skip_used;
  }
}

TEST(WakeControlsTest, ModeButtonCyclesThePicturesAndClearsTheWrongCodeMark) {
  RestHarness h;
  h.StartRest();
  ASSERT_EQ(h.ShownMode(), 2);
  h.main().imErr.SetVisible(true);
  const std::int32_t expected[] = {1, 3, 0, 2, 1};
  for (const std::int32_t mode : expected) {
    h.ClickOn(h.main().imMode(h.main().WakeMode));
    EXPECT_FALSE(h.main().imErr.Visible());
    EXPECT_EQ(h.main().WakeMode, mode);
    EXPECT_EQ(h.ShownMode(), mode);
  }
}

TEST(WakeControlsTest, EachCellClickMovesItsDigitOnAndShowsItsPicture) {
  RestHarness h;
  h.StartRest();
  const char* pictures[] = {"imPWD0", "imPWD1", "imPWD2", "imPWD0"};
  for (const char* picture : pictures) {
    h.ClickOn(h.main().imPwdNew2(1));
    EXPECT_EQ(PictureName(h.main().imPwdNew2(1).GetPicture().data()), picture);
  }
  EXPECT_EQ(h.core().EnteredCode, (Code{-1, 0, -1}));
  EXPECT_EQ(PictureName(h.main().imPwdNew2(0).GetPicture().data()), "imZ");
}

TEST(WakeControlsTest, AWrongCodeShowsTheMarkAndTheRestGoesOn) {
  RestHarness h;
  h.StartRest();
  h.Enter({0, 2, 2});  // the stored code is 021
  h.Confirm();
  EXPECT_TRUE(h.main().imErr.Visible());
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.main().ModeUses, (ModeUseCounts{0, 0, 0}));
  // The mark covers the tick: a click there takes the mark away and confirms nothing.
  h.Confirm();
  EXPECT_FALSE(h.main().imErr.Visible());
  EXPECT_TRUE(h.window().visible());
  // A wrong try again, then one cell corrected: the mark goes and only that cell changes.
  h.Confirm();
  ASSERT_TRUE(h.main().imErr.Visible());
  h.ClickOn(h.main().imPwdNew2(2));
  EXPECT_FALSE(h.main().imErr.Visible());
  EXPECT_EQ(h.core().EnteredCode, (Code{0, 2, 0}));
  h.ClickOn(h.main().imPwdNew2(2));
  h.Confirm();
  EXPECT_FALSE(h.window().visible()) << "the corrected code ends the rest";
}

TEST(WakeControlsTest, AnIncompleteCodeIsRefused) {
  RestHarness h;
  h.settings.Set("WakeCode", "000");
  h.StartRest();
  h.ClickOn(h.main().imPwdNew2(0));
  h.ClickOn(h.main().imPwdNew2(1));
  h.Confirm();
  EXPECT_TRUE(h.main().imErr.Visible());
  EXPECT_TRUE(h.window().visible());
}

// The confirm click with the right code, in every mode from every state of the counters.
TEST(WakeControlsTest, ConfirmInEveryModeAndCounterState) {
  constexpr std::int32_t kDelayMinutes = 3;
  for (std::int32_t mode = 0; mode < 4; ++mode) {
    for (const Counters& c : EveryCounterState()) {
      SCOPED_TRACE(Describe(mode, c));
      RestHarness h(5400, kDelayMinutes);
      h.StartRest();
      h.Prepare(mode, c);
      h.EnterStoredCode();
      h.Confirm();

      const bool available = (mode == 1 && c.uses[0] < 1) || (mode == 2 && c.uses[1] < 3) ||
                             (mode == 3 && c.uses[2] < 3 && !c.skip_used);
      ui::fmMain& m = h.main();
      if (!available) {
        // The alert shows in the tick's place for half a second; nothing else changes.
        EXPECT_TRUE(h.window().visible());
        EXPECT_FALSE(m.imN.Visible());
        EXPECT_TRUE(m.imA.Visible());
        EXPECT_TRUE(m.tmrA.Enabled());
        EXPECT_FALSE(m.imErr.Visible());
        EXPECT_EQ(m.ModeUses, c.uses);
        EXPECT_EQ(m.SkipUsed, c.skip_used);
        EXPECT_EQ(h.ShownMode(), mode);
        h.timers.Advance(499);
        EXPECT_FALSE(m.imN.Visible());
        h.timers.Advance(1);
        EXPECT_TRUE(m.imN.Visible());
        EXPECT_FALSE(m.tmrA.Enabled());
        EXPECT_TRUE(h.window().visible());
        continue;
      }

      EXPECT_FALSE(h.window().visible()) << "the rest ended";
      EXPECT_EQ(h.core().CycleState, 1);
      ModeUseCounts uses = c.uses;
      bool skip_used = c.skip_used;
      std::int32_t delay = 0;
      bool used_up = false;
      if (mode == 1) {
        uses[0] += 1;
        delay = 3 * kDelayMinutes * 600;
        used_up = true;
      } else if (mode == 2) {
        uses[1] += 1;
        delay = kDelayMinutes * 600;
        used_up = uses[1] >= 3;
      } else {
        uses[2] += 1;
        skip_used = true;
        used_up = true;
      }
      EXPECT_EQ(m.ModeUses, uses);
      EXPECT_EQ(m.SkipUsed, skip_used);
      EXPECT_EQ(h.core().BusyCount, delay > 0 ? h.core().BusyTicks - delay : 0);
      const std::int32_t shown = used_up ? ui::ModeAfterUsedUp(uses, skip_used) : mode;
      EXPECT_EQ(m.WakeMode, shown);
      EXPECT_EQ(h.ShownMode(), shown);
      EXPECT_TRUE(m.imN.Visible());
      EXPECT_FALSE(m.tmrA.Enabled());
    }
  }
}

TEST(WakeControlsTest, AShortPostponementBringsTheNextRestAfterTheDelay) {
  RestHarness h(5400, 2);
  h.StartRest();
  h.EnterStoredCode();
  h.Confirm();
  ASSERT_FALSE(h.window().visible());
  h.RunTicks(2 * 600);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.core().EnteredCode, (Code{-1, -1, -1})) << "a fresh entry for the new rest";
}

TEST(WakeControlsTest, APostponementLongerThanTheWorkPeriodGivesAFullWorkPeriod) {
  RestHarness h(2, 5);  // two seconds of work, a long postponement of fifteen minutes
  h.StartRest();
  h.ClickOn(h.main().imMode(2));
  ASSERT_EQ(h.main().WakeMode, 1);
  h.EnterStoredCode();
  h.Confirm();
  ASSERT_FALSE(h.window().visible());
  h.RunTicks(20);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
}

TEST(WakeControlsTest, ThreeShortPostponementsInARowMoveTheButtonToTheLongOne) {
  RestHarness h(5400, 2);
  for (int i = 0; i < 3; ++i) {
    h.StartRest();
    EXPECT_EQ(h.main().WakeMode, 2);
    h.EnterStoredCode();
    h.Confirm();
    ASSERT_FALSE(h.window().visible());
  }
  EXPECT_EQ(h.main().WakeMode, 1);
  EXPECT_EQ(h.ShownMode(), 1);
  EXPECT_EQ(h.main().ModeUses, (ModeUseCounts{0, 3, 0}));
}

TEST(WakeControlsTest, ASkipWithTheOtherModesUsedUpShowsTheSkipThatIsNoLongerAvailable) {
  RestHarness h;
  h.StartRest();
  h.Prepare(3, {{1, 3, 0}, false});
  h.EnterStoredCode();
  h.Confirm();
  ASSERT_FALSE(h.window().visible());
  EXPECT_EQ(h.core().BusyCount, 0) << "a full work period";
  EXPECT_EQ(h.ShownMode(), 3);
  // The next rest: the right code only flashes the alert; the button moves on to the lock.
  h.StartRest();
  h.EnterStoredCode();
  h.Confirm();
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(h.main().imN.Visible());
  h.timers.Advance(500);
  h.ClickOn(h.main().imMode(3));
  EXPECT_EQ(h.main().WakeMode, 0);
  h.ClickOn(h.main().imMode(0));
  EXPECT_EQ(h.main().WakeMode, 0) << "nothing else is left";
}

TEST(WakeControlsTest, TheLastSkipOfTheRunEndsTheRestAndLeavesTheLockedMode) {
  RestHarness h;
  h.StartRest();
  h.Prepare(3, {{1, 3, 2}, false});
  h.EnterStoredCode();
  h.Confirm();
  // The use was counted and the code was right: the rest ends although the screen now shows
  // the locked mode.
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.main().ModeUses, (ModeUseCounts{1, 3, 3}));
  EXPECT_EQ(h.ShownMode(), 0);
  EXPECT_EQ(h.session.locks(), 0);
  // The next rest can only run out, and then the session is locked.
  h.StartRest();
  h.EnterStoredCode();
  h.Confirm();
  EXPECT_TRUE(h.window().visible());
  h.RunTicks(h.core().RestTicks + 1);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.session.locks(), 1);
  EXPECT_EQ(h.ShownMode(), 2);
  EXPECT_EQ(h.main().ModeUses, (ModeUseCounts{0, 0, 3}));
  // Skips are used up for the run: the button never offers one again.
  h.StartRest();
  for (int i = 0; i < 8; ++i) {
    h.ClickOn(h.main().imMode(h.main().WakeMode));
    EXPECT_NE(h.main().WakeMode, 3);
  }
}

TEST(WakeControlsTest, TheLockedModeHoldsTheRestToItsEndAndThenLocks) {
  RestHarness h;
  h.StartRest();
  h.ClickOn(h.main().imMode(2));  // 1
  h.ClickOn(h.main().imMode(1));  // 3
  h.ClickOn(h.main().imMode(3));  // 0
  ASSERT_EQ(h.ShownMode(), 0);
  h.EnterStoredCode();
  h.Confirm();
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(h.main().imN.Visible());
  EXPECT_TRUE(h.main().imA.Visible());
  h.RunTicks(5);
  EXPECT_TRUE(h.main().imN.Visible());
  h.RunTicks(h.core().RestTicks - 5);
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.session.locks(), 0);
  h.RunTicks(1);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.session.locks(), 1);
  EXPECT_EQ(h.main().WakeMode, 2);
  EXPECT_EQ(h.ShownMode(), 2);
}

TEST(WakeControlsTest, ASkipIsOfferedAgainOnlyAfterARestRanItsLength) {
  RestHarness h;
  h.StartRest();
  h.Prepare(3, {{0, 0, 0}, false});
  h.EnterStoredCode();
  h.Confirm();
  ASSERT_FALSE(h.window().visible());
  h.StartRest();
  for (int i = 0; i < 8; ++i) {
    h.ClickOn(h.main().imMode(h.main().WakeMode));
    EXPECT_NE(h.main().WakeMode, 3);
  }
  h.RunTicks(h.core().RestTicks + 1);  // runs its full length
  h.StartRest();
  bool offered = false;
  for (int i = 0; i < 4; ++i) {
    h.ClickOn(h.main().imMode(h.main().WakeMode));
    offered = offered || h.main().WakeMode == 3;
  }
  EXPECT_TRUE(offered);
}

TEST(WakeControlsTest, APendingAlertAfterTheRestBringsTheTickBackHarmlessly) {
  RestHarness h;
  h.StartRest();
  h.Prepare(0, {{0, 0, 0}, false});
  h.EnterStoredCode();
  h.Confirm();
  ASSERT_TRUE(h.main().tmrA.Enabled());
  h.core().EaseHide(0, KeepLengths::kNo);
  h.timers.Advance(500);
  EXPECT_TRUE(h.main().imN.Visible());
  EXPECT_FALSE(h.main().tmrA.Enabled());
  EXPECT_FALSE(h.window().visible());
}

}  // namespace
}  // namespace kt
