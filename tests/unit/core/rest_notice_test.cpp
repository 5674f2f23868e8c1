// The notice before a rest, the status the running copy reports, and the rest screen's line
// for a rest that does not hold typing: the whole program over fakes, tick by tick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hold_problem.h"
#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;
using fakes::RecordingFormWindow;

// The main form's window is the first one made, the notice's the second.
RecordingFormWindow& NoticeWindow(AppHarness& h) {
  return h.windows.window(1);
}

std::string NoticeText(AppHarness& h) {
  return h.main().notice().labCount.Caption();
}

// Starts with a work period of `busy_seconds` and a ten-second rest; `notice_seconds` stored
// unless none is given.
void StartWith(AppHarness& h, std::int32_t busy_seconds, std::optional<std::int32_t> notice) {
  // Without a stored value the notice length reads as 30 seconds, which the tests passing nullopt
  // rely on.
  if (notice) {
    h.settings.Set(std::string(kRestNotice.name), *notice);
  }
  // A tick is 100 ms, so the ten-second rest lasts 100 ticks and ends on the one after.
  h.StartWithLengths(busy_seconds, 10);
}

TEST(RestNoticeTest, ComesThirtySecondsBeforeTheRestCountsDownAndGoesAtTheRest) {
  AppHarness h;
  StartWith(h, 40, std::nullopt);
  const RecordingFormWindow& notice = NoticeWindow(h);
  EXPECT_EQ(notice.spec().role, WindowRole::kNotice);
  EXPECT_EQ(h.window().spec().role, WindowRole::kForm);

  // The work period is 400 ticks and the rest comes on tick 401. After tick 100 there are 301
  // ticks to go, one too many for a 30-second notice.
  h.RunTicks(100);  // ten seconds in, thirty to go: the last tick before the notice
  EXPECT_FALSE(notice.visible());
  h.RunTicks(1);
  ASSERT_TRUE(notice.visible());
  EXPECT_EQ(NoticeText(h), "30 秒后休息");
  EXPECT_TRUE(notice.topmost());
  h.RunTicks(9);
  EXPECT_EQ(NoticeText(h), "30 秒后休息");
  // The caption rounds the time left up to whole seconds. On tick 110 there are 291 ticks to go,
  // still 30; on tick 111 there are 290, exactly 29.
  h.RunTicks(1);
  EXPECT_EQ(NoticeText(h), "29 秒后休息");
  h.RunTicks(280);
  EXPECT_EQ(NoticeText(h), "1 秒后休息");
  EXPECT_FALSE(h.window().visible());
  EXPECT_TRUE(notice.visible());
  h.RunTicks(10);  // the rest
  EXPECT_TRUE(h.window().visible());
  EXPECT_FALSE(notice.visible());
  // Shown at the bottom-right of the primary monitor, never asked for the focus.
  const RectF box = notice.bounds();
  // The fake primary monitor is 1024 by 768, and the margin is kept at both edges.
  EXPECT_DOUBLE_EQ(box.left + box.width + ui::fmNotice::kMargin, 1024);
  EXPECT_DOUBLE_EQ(box.top + box.height + ui::fmNotice::kMargin, 768);
  // A notice that took the focus would catch what the user is typing elsewhere. The grab is
  // matched by prefix, so an entry that goes on after the name is found too.
  for (const std::string& call : notice.calls()) {
    EXPECT_NE(call, "Activate");
    EXPECT_EQ(call.rfind("GrabKeyboard", 0), std::string::npos) << call;
  }
}

// A notice needs a period longer than itself: 30 seconds of work with a 30-second notice shows
// none.
TEST(RestNoticeTest, NoneBeforeAPeriodShorterThanTheNoticeNorWhenOff) {
  const struct {
    const char* why;
    std::int32_t busy_seconds;
    std::optional<std::int32_t> notice;
  } cases[] = {
      {"the demonstration", 1, std::nullopt},
      {"a work period of the notice's length", 30, std::nullopt},
      {"a two-second work period", 2, std::nullopt},
      {"notices off", 60, 0},
      {"a longer notice than the period", 60, 60},
  };
  for (const auto& c : cases) {
    AppHarness h;
    if (c.busy_seconds == 1) {
      h.Start();  // nothing stored: the demonstration
    } else {
      StartWith(h, c.busy_seconds, c.notice);
    }
    bool notice_seen = false;
    // One tick beyond the period, so the loop ends on the tick that brings the rest; a 60-second
    // period takes 601 ticks. Looking after each tick catches even a notice that showed only
    // briefly.
    for (int i = 0; i <= c.busy_seconds * 10; ++i) {
      h.RunTicks(1);
      notice_seen = notice_seen || NoticeWindow(h).visible();
    }
    // Proves the loop really reached the rest; otherwise a period cut short would pass as having
    // no notice.
    EXPECT_TRUE(h.window().visible()) << c.why << ": the rest came";
    EXPECT_FALSE(notice_seen) << c.why;
  }
}

TEST(RestNoticeTest, AStoredLengthSetsItsTimeAndOutOfRangeReadsTheStandard) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{5, 5}, {300, 300}, {301, 30}, {-2, 30}};
  for (const auto& [stored, shown] : cases) {
    AppHarness h;
    StartWith(h, 400, stored);
    EXPECT_EQ(h.core().NoticeTicks, shown * 10) << stored;
    // For a stored 5 this runs 3950 ticks and leaves the notice hidden; tick 3951 shows it. A
    // stored 301 behaves as 30, so its notice comes on tick 3701.
    h.RunTicks((400 - shown) * 10);
    EXPECT_FALSE(NoticeWindow(h).visible()) << stored;
    h.RunTicks(1);
    EXPECT_TRUE(NoticeWindow(h).visible()) << stored;
    EXPECT_EQ(NoticeText(h), std::to_string(shown) + " 秒后休息") << stored;
    EXPECT_TRUE(h.settings.writes().empty()) << "nothing written back for " << stored;
  }
}

TEST(RestNoticeTest, AShortPostponementHasNoneALongerOneHasItsOwn) {
  AppHarness h;
  StartWith(h, 600, std::nullopt);
  h.StartRest();
  h.core().Postpone(200);  // twenty seconds: shorter than the notice
  // Runs 201 ticks, looking before each one, so the last of them brings the postponed rest.
  for (int i = 0; i <= 200; ++i) {
    EXPECT_FALSE(NoticeWindow(h).visible()) << i;
    h.RunTicks(1);
  }
  ASSERT_TRUE(h.window().visible());
  h.core().Postpone(600);
  // The postponed rest comes on tick 601, so after 300 ticks there are 301 to go and the notice is
  // due on the next.
  h.RunTicks(300);
  EXPECT_FALSE(NoticeWindow(h).visible());
  h.RunTicks(1);
  EXPECT_TRUE(NoticeWindow(h).visible());
  EXPECT_EQ(NoticeText(h), "30 秒后休息");
}

TEST(RestNoticeTest, GoesWhenThePanelOpensAndComesBackWhenItCloses) {
  AppHarness h;
  StartWith(h, 60, std::nullopt);
  h.RunTicks(301);
  ASSERT_TRUE(NoticeWindow(h).visible());
  h.app->OpenPanelByShortcut();
  EXPECT_FALSE(NoticeWindow(h).visible());
  // Work goes on being counted while the panel is open, though the notice stays away.
  h.RunTicks(50);
  EXPECT_FALSE(NoticeWindow(h).visible());
  h.core().ShowPanel(false);
  h.RunTicks(1);
  EXPECT_TRUE(NoticeWindow(h).visible());
  // This is tick 352 of a period whose rest comes on tick 601. The 249 ticks left round up to 25
  // seconds, so the time under the panel was counted.
  EXPECT_EQ(NoticeText(h), "25 秒后休息");
}

TEST(RestNoticeTest, WakesOnceASecondWhileItShows) {
  AppHarness h;
  StartWith(h, 120, std::nullopt);
  // The rest comes on tick 1201 and the notice on tick 901, eleven ticks from here.
  h.RunTicks(890);  // the work period so far woke a handful of times
  const int before = h.timers.fired();
  h.RunTicks(11);  // the notice comes
  EXPECT_TRUE(NoticeWindow(h).visible());
  const int at_notice = h.timers.fired();
  EXPECT_LE(at_notice - before, 3);
  h.RunTicks(290);  // 29 of its seconds, each changing the count once
  EXPECT_TRUE(NoticeWindow(h).visible());
  EXPECT_EQ(NoticeText(h), "1 秒后休息");
  const int woken = h.timers.fired() - at_notice;
  // One wake-up for each change of the caption; waking on every tick would have cost 290. The
  // spare one or two leave room for the timer's planning.
  EXPECT_GE(woken, 29);
  EXPECT_LE(woken, 31);
  // The rest was prepared in the notice's last second, as without a notice.
  EXPECT_EQ(h.windows.preparations(), 1);
}

TEST(StatusTest, WorkRestAndTheTimeLeftInEach) {
  AppHarness h;
  StartWith(h, 2700, std::nullopt);
  EXPECT_EQ(h.core().CurrentStatus(), (CycleStatus{StatusKind::kWork, 2700}));
  h.RunTicks(6);
  // Time left is rounded up: six ticks in, 2699.4 seconds still read as 2700. After sixteen ticks
  // it is 2698.4, which reads 2699.
  EXPECT_EQ(h.core().CurrentStatus(), (CycleStatus{StatusKind::kWork, 2700}));
  h.RunTicks(10);
  EXPECT_EQ(h.core().CurrentStatus(), (CycleStatus{StatusKind::kWork, 2699}));
  // Ticks owed while hidden are counted before the status is read.
  h.timers.Advance(5000);
  // Five seconds add 50 ticks, 66 in all, leaving 2693.4 seconds, rounded up to 2694.
  EXPECT_EQ(h.core().CurrentStatus(), (CycleStatus{StatusKind::kWork, 2694}));
  h.StartRest();
  EXPECT_EQ(h.core().CurrentStatus(), (CycleStatus{StatusKind::kRest, 10}));
  h.RunTicks(25);
  // The same rounding holds in a rest: 25 of 100 ticks leave 7.5 seconds, shown as 8.
  EXPECT_EQ(h.core().CurrentStatus(), (CycleStatus{StatusKind::kRest, 8}));
}

TEST(StatusTest, ChangesAreAnnouncedAtEachChangeOfStateNotOnTicks) {
  AppHarness h;
  StartWith(h, 40, std::nullopt);
  std::vector<CycleStatus> announced;
  // Reading the status inside the callback checks that the new state is already in place when the
  // change is announced.
  h.core().StatusChanged = [&] { announced.push_back(h.core().CurrentStatus()); };
  h.RunTicks(200);
  // The notice came up on tick 101, within this stretch, and is not announced as a change of
  // state.
  EXPECT_TRUE(announced.empty());
  h.RunTicks(201);  // the rest
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], (CycleStatus{StatusKind::kRest, 10}));
  h.RunTicks(101);  // the rest ends
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1], (CycleStatus{StatusKind::kWork, 40}));
  h.app->OpenPanelByShortcut();
  h.core().SetWorkLength(60);
  // Opening the panel announces nothing; the one new entry comes from the new length.
  // SetWorkLength takes minutes, so 60 becomes 3600 seconds.
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(announced[2], (CycleStatus{StatusKind::kWork, 3600}));
}

TEST(HoldProblemTest, TheLineComesWithinTwoSecondsOfARefusedGrabAndGoesWhenItHolds) {
  AppHarness h;
  std::vector<std::string> reported;
  StartWith(h, 40, std::nullopt);
  h.core().ReportProblem = [&](std::string_view line) { reported.emplace_back(line); };
  // Refused before the rest starts, so the first grab already fails.
  h.window().set_grab_refused(true);
  h.StartRest();
  ASSERT_TRUE(h.window().visible());
  EXPECT_FALSE(h.main().labHold.Visible()) << "the system may still answer";
  h.RunTicks(mdlSovane::kHoldCheckTicks);
  ASSERT_TRUE(h.main().labHold.Visible());
  EXPECT_EQ(h.main().labHold.Caption(), HoldProblemLine(KeyboardHoldProblem::kTakenByAnother));
  // The line sits above the tips on the rest screen.
  EXPECT_LT(h.main().labHold.Top(), h.main().labTips.Top());
  h.RunTicks(5);
  EXPECT_EQ(reported,
            std::vector<std::string>{HoldProblemReport(KeyboardHoldProblem::kTakenByAnother)})
      << "one line, not one a tick";
  h.window().set_grab_refused(false);
  // A refused grab is tried again while the rest runs, so one tick after the refusal ends the
  // keyboard is held and the line goes, with no second report.
  h.RunTicks(1);  // the grab is asked for again and held
  EXPECT_TRUE(h.window().keyboard_grabbed());
  EXPECT_FALSE(h.main().labHold.Visible());
  EXPECT_EQ(reported.size(), 1u);
}

TEST(HoldProblemTest, EachProblemItsOwnLineAndNoneWithoutOne) {
  const struct {
    KeyboardHoldProblem reported;
    bool hook_refused;
    bool swallows;
    KeyboardHoldProblem shown;
  } cases[] = {
      {KeyboardHoldProblem::kNone, false, false, KeyboardHoldProblem::kNone},
      {KeyboardHoldProblem::kNone, false, true, KeyboardHoldProblem::kNone},
      {KeyboardHoldProblem::kGrabsNotAllowed, false, false, KeyboardHoldProblem::kGrabsNotAllowed},
      {KeyboardHoldProblem::kNoKeyboardFocus, false, false, KeyboardHoldProblem::kNoKeyboardFocus},
      {KeyboardHoldProblem::kNone, true, true, KeyboardHoldProblem::kHookNotInstalled},
      {KeyboardHoldProblem::kNone, true, false, KeyboardHoldProblem::kHookNotInstalled},
  };
  // A hook that could not be installed shows its line whether or not it would swallow keys, as the
  // last two rows check. With nothing refused or reported, neither value of swallows brings a
  // line.
  for (const auto& c : cases) {
    AppHarness h;
    h.hook.set_refuse(c.hook_refused);
    h.hook.set_swallows(c.swallows);
    StartWith(h, 40, std::nullopt);
    h.window().set_reported_problem(c.reported);
    h.StartRest();
    // Runs past the check but stays inside the ten-second rest, so the line is read while the form
    // shows.
    h.RunTicks(mdlSovane::kHoldCheckTicks + 5);
    const std::string line = HoldProblemLine(c.shown);
    // kNone has an empty line, so the same test expects the label hidden for it and visible for
    // the others.
    EXPECT_EQ(h.main().labHold.Visible(), !line.empty()) << line;
    if (!line.empty()) {
      EXPECT_EQ(h.main().labHold.Caption(), line);
    }
    // The rest's end takes the line with it.
    h.RunTicks(100);
    EXPECT_FALSE(h.window().visible());
    EXPECT_FALSE(h.main().labHold.Visible()) << line;
  }
}

TEST(HoldProblemTest, EveryProblemHasALineAndAReportNoneForNone) {
  for (const KeyboardHoldProblem problem :
       {KeyboardHoldProblem::kTakenByAnother, KeyboardHoldProblem::kGrabsNotAllowed,
        KeyboardHoldProblem::kNoKeyboardFocus, KeyboardHoldProblem::kHookNotInstalled}) {
    EXPECT_FALSE(HoldProblemLine(problem).empty());
    // The line is the rest screen's caption, while the report is the text handed to ReportProblem
    // and carries its own line end.
    EXPECT_EQ(HoldProblemReport(problem).back(), '\n');
  }
  EXPECT_TRUE(HoldProblemLine(KeyboardHoldProblem::kNone).empty());
  EXPECT_TRUE(HoldProblemReport(KeyboardHoldProblem::kNone).empty());
}

}  // namespace
}  // namespace kt
