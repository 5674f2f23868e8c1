#include "ui/rest_screen/wake_controls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/wake_mode_cases.h"
#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;
using fakes::PictureName;
using testing::Counters;
using testing::Describe;
using testing::EveryCounterState;
using testing::kEveryWakeMode;
using Code = std::array<std::int32_t, 3>;

// The program during a rest, with the rest screen clicked where a user clicks it.
struct RestHarness : AppHarness {
  explicit RestHarness(std::int32_t busy_seconds = 5400, std::int32_t delay_minutes = 3) {
    StoreLengths(busy_seconds, 600);
    settings.Set(std::string(kDelayMinute.name), delay_minutes);
    Start();
  }
  void Confirm() { ClickOn(main().imN); }
  // Puts the core in `mode` with the counters as given, as earlier rests would have left it,
  // and the mode button on its picture.
  void Prepare(WakeMode mode, const Counters& counters) {
    core().ModeUses = counters.uses;
    core().SkipUsed = counters.skip_used;
    core().WakeMode = mode;
    main().ShowWakeMode(mode);
  }
  // The mode of the one mode picture that shows; nullopt when there is not exactly one.
  std::optional<WakeMode> ShownMode() {
    std::optional<WakeMode> shown;
    for (int i = 0; i < 4; ++i) {
      if (main().imMode(i).Visible()) {
        if (shown) {
          return std::nullopt;
        }
        shown = static_cast<WakeMode>(i);
      }
    }
    return shown;
  }
  // The mode picture that a user clicks: the one that shows.
  const ui::Image& ModeButton() { return main().imMode(static_cast<int>(core().WakeMode)); }
};

TEST(WakeControlsTest, ModeButtonCyclesThePicturesAndClearsTheWrongCodeMark) {
  RestHarness h;
  h.StartRest();
  ASSERT_EQ(h.ShownMode(), WakeMode::kShort);
  h.main().imErr.SetVisible(true);
  const WakeMode expected[] = {WakeMode::kLong, WakeMode::kSkip, WakeMode::kLocked,
                               WakeMode::kShort, WakeMode::kLong};
  for (const WakeMode mode : expected) {
    h.ClickOn(h.ModeButton());
    EXPECT_FALSE(h.main().imErr.Visible());
    EXPECT_EQ(h.core().WakeMode, mode);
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
  h.EnterCode({0, 2, 2});  // the stored code is 021
  h.Confirm();
  EXPECT_TRUE(h.main().imErr.Visible());
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.core().ModeUses, (ModeUseCounts{0, 0, 0}));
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
  for (const WakeMode mode : kEveryWakeMode) {
    for (const Counters& c : EveryCounterState()) {
      SCOPED_TRACE(Describe(mode, c));
      RestHarness h(5400, kDelayMinutes);
      h.StartRest();
      h.Prepare(mode, c);
      h.EnterStoredCode();
      h.Confirm();

      const bool available = (mode == WakeMode::kLong && c.uses.long_uses < 1) ||
                             (mode == WakeMode::kShort && c.uses.short_uses < 3) ||
                             (mode == WakeMode::kSkip && c.uses.skips < 3 && !c.skip_used);
      ui::fmMain& m = h.main();
      if (!available) {
        // The alert shows in the tick's place for half a second; nothing else changes.
        EXPECT_TRUE(h.window().visible());
        EXPECT_FALSE(m.imN.Visible());
        EXPECT_TRUE(m.imA.Visible());
        EXPECT_TRUE(m.tmrA.Enabled());
        EXPECT_FALSE(m.imErr.Visible());
        EXPECT_EQ(h.core().ModeUses, c.uses);
        EXPECT_EQ(h.core().SkipUsed, c.skip_used);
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
      EXPECT_EQ(h.core().CycleState, CycleState::kWork);
      ModeUseCounts uses = c.uses;
      bool skip_used = c.skip_used;
      std::int32_t delay = 0;
      bool used_up = false;
      if (mode == WakeMode::kLong) {
        uses.long_uses += 1;
        delay = 3 * kDelayMinutes * 600;
        used_up = true;
      } else if (mode == WakeMode::kShort) {
        uses.short_uses += 1;
        delay = kDelayMinutes * 600;
        used_up = uses.short_uses >= 3;
      } else {
        uses.skips += 1;
        skip_used = true;
        used_up = true;
      }
      EXPECT_EQ(h.core().ModeUses, uses);
      EXPECT_EQ(h.core().SkipUsed, skip_used);
      EXPECT_EQ(h.core().BusyCount, delay > 0 ? h.core().BusyTicks - delay : 0);
      const WakeMode shown = used_up ? ModeAfterUsedUp(uses, skip_used) : mode;
      EXPECT_EQ(h.core().WakeMode, shown);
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
  h.ClickOn(h.ModeButton());
  ASSERT_EQ(h.core().WakeMode, WakeMode::kLong);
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
    EXPECT_EQ(h.core().WakeMode, WakeMode::kShort);
    h.EnterStoredCode();
    h.Confirm();
    ASSERT_FALSE(h.window().visible());
  }
  EXPECT_EQ(h.core().WakeMode, WakeMode::kLong);
  EXPECT_EQ(h.ShownMode(), WakeMode::kLong);
  EXPECT_EQ(h.core().ModeUses, (ModeUseCounts{0, 3, 0}));
}

TEST(WakeControlsTest, ASkipWithTheOtherModesUsedUpShowsTheSkipThatIsNoLongerAvailable) {
  RestHarness h;
  h.StartRest();
  h.Prepare(WakeMode::kSkip, {{1, 3, 0}, false});
  h.EnterStoredCode();
  h.Confirm();
  ASSERT_FALSE(h.window().visible());
  EXPECT_EQ(h.core().BusyCount, 0) << "a full work period";
  EXPECT_EQ(h.ShownMode(), WakeMode::kSkip);
  // The next rest: the right code only flashes the alert; the button moves on to the lock.
  h.StartRest();
  h.EnterStoredCode();
  h.Confirm();
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(h.main().imN.Visible());
  h.timers.Advance(500);
  h.ClickOn(h.ModeButton());
  EXPECT_EQ(h.core().WakeMode, WakeMode::kLocked);
  h.ClickOn(h.ModeButton());
  EXPECT_EQ(h.core().WakeMode, WakeMode::kLocked) << "nothing else is left";
}

TEST(WakeControlsTest, TheLastSkipOfTheRunEndsTheRestAndLeavesTheLockedMode) {
  RestHarness h;
  h.StartRest();
  h.Prepare(WakeMode::kSkip, {{1, 3, 2}, false});
  h.EnterStoredCode();
  h.Confirm();
  // The use was counted and the code was right: the rest ends although the screen now shows
  // the locked mode.
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.core().ModeUses, (ModeUseCounts{1, 3, 3}));
  EXPECT_EQ(h.ShownMode(), WakeMode::kLocked);
  EXPECT_EQ(h.session.locks(), 0);
  // The next rest can only run out, and then the session is locked.
  h.StartRest();
  h.EnterStoredCode();
  h.Confirm();
  EXPECT_TRUE(h.window().visible());
  h.RunTicks(h.core().RestTicks + 1);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.session.locks(), 1);
  EXPECT_EQ(h.ShownMode(), WakeMode::kShort);
  EXPECT_EQ(h.core().ModeUses, (ModeUseCounts{0, 0, 3}));
  // Skips are used up for the run: the button never offers one again.
  h.StartRest();
  for (int i = 0; i < 8; ++i) {
    h.ClickOn(h.ModeButton());
    EXPECT_NE(h.core().WakeMode, WakeMode::kSkip);
  }
}

TEST(WakeControlsTest, TheLockedModeHoldsTheRestToItsEndAndThenLocks) {
  RestHarness h;
  h.StartRest();
  h.ClickOn(h.ModeButton());  // long
  h.ClickOn(h.ModeButton());  // skip
  h.ClickOn(h.ModeButton());  // locked
  ASSERT_EQ(h.ShownMode(), WakeMode::kLocked);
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
  EXPECT_EQ(h.core().WakeMode, WakeMode::kShort);
  EXPECT_EQ(h.ShownMode(), WakeMode::kShort);
}

TEST(WakeControlsTest, ASkipIsOfferedAgainOnlyAfterARestRanItsLength) {
  RestHarness h;
  h.StartRest();
  h.Prepare(WakeMode::kSkip, {{0, 0, 0}, false});
  h.EnterStoredCode();
  h.Confirm();
  ASSERT_FALSE(h.window().visible());
  h.StartRest();
  for (int i = 0; i < 8; ++i) {
    h.ClickOn(h.ModeButton());
    EXPECT_NE(h.core().WakeMode, WakeMode::kSkip);
  }
  h.RunTicks(h.core().RestTicks + 1);  // runs its full length
  h.StartRest();
  bool offered = false;
  for (int i = 0; i < 4; ++i) {
    h.ClickOn(h.ModeButton());
    offered = offered || h.core().WakeMode == WakeMode::kSkip;
  }
  EXPECT_TRUE(offered);
}

TEST(WakeControlsTest, APendingAlertAfterTheRestBringsTheTickBackHarmlessly) {
  RestHarness h;
  h.StartRest();
  h.Prepare(WakeMode::kLocked, {{0, 0, 0}, false});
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
