/*
 * Runs the whole application on fake ports, from loading through work and rest periods to leaving.
 * Start loads it, RunTicks moves the fake timers on, and the tests then read the window, the
 * core's counters and the recorded port calls. A period ends on the tick after its length is
 * reached, so the tests step to the last tick of a period and then one further. Leaving has two
 * ways in, closing the window and destroying the application, and must remove the hook once
 * whichever comes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/app_harness.h"
#include "fakes/recording_painter.h"

namespace kt {
namespace {

using fakes::AppHarness;

TEST(ApplicationTest, LoadComesUpHiddenInTheFirstWorkPeriod) {
  AppHarness h;
  h.Start();
  EXPECT_FALSE(h.window().visible());
  // The window is never shown on the way, and is translucent before the first rest.
  EXPECT_EQ(h.window().calls(),
            (std::vector<std::string>{"SetSkipTaskbar", "SetBounds", "SetOpacity 210"}));
  EXPECT_FALSE(h.core().PanelShown);
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  EXPECT_EQ(h.core().BusyCount, 0);
  EXPECT_EQ(h.hook.calls(), std::vector<std::string>{"install"});
  EXPECT_TRUE(h.windows.messages().empty());
}

TEST(ApplicationTest, TheDemonstrationComesAfterASecondAndGoesTenSecondsLater) {
  AppHarness h;
  h.Start();
  // The demonstration's work period is 10 ticks long: the tenth still belongs to it and the
  // eleventh brings up the rest. The rest's 100 ticks end in the same way, on the 101st.
  h.RunTicks(10);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
  EXPECT_TRUE(h.window().topmost());
  EXPECT_TRUE(h.window().maximized());
  h.RunTicks(100);
  EXPECT_TRUE(h.window().visible());
  h.RunTicks(1);
  EXPECT_FALSE(h.window().visible());
  // Then rests of the stored lengths come and go.
  h.RunTicks(27000);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
  // The standard rest of 1800 ticks and the one tick that ends it.
  h.RunTicks(1801);
  EXPECT_FALSE(h.window().visible());
}

TEST(ApplicationTest, NoTickRunsWhileTheLoadHandlerRuns) {
  // The earlier product's clean-up can take its time (a process service that starts slowly);
  // the time it takes must not count as a rest of the demonstration before the first work
  // period has begun.
  AppHarness h;
  // Holds up the load handler for 11000 ms, longer than the demonstration's work and rest
  // together, at the moment the processes are listed.
  h.processes.on_listing = [&h] { h.timers.Stall(11000); };
  h.Start();
  ASSERT_EQ(h.processes.listings(), 1);
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  // Both counters still at 0 show that the stalled time was not made up for by late ticks.
  EXPECT_EQ(h.core().BusyCount, 0);
  EXPECT_EQ(h.core().RestCount, 0);
  EXPECT_EQ(h.core().BusyTicks, 10);
  EXPECT_EQ(h.main().lnHold.X2(), 0);
  h.RunTicks(10);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
  EXPECT_EQ(h.main().labTips.Caption(), std::string(mdlSovane::kDemoTips));
}

TEST(ApplicationTest, TheRestScreenPaintsItsElements) {
  AppHarness h;
  h.Start();
  // Ten ticks of work and one more, so that the rest screen is up when it is painted.
  h.RunTicks(11);
  fakes::RecordingPainter painter;
  h.window().Paint(painter);
  const std::vector<std::string>& ops = painter.ops();
  const auto has = [&](const std::string& op) {
    return std::find(ops.begin(), ops.end(), op) != ops.end();
  };
  // The background has to come first, as it would cover whatever was painted before it.
  EXPECT_EQ(ops.front(), "fill 0,0 1024x768 rgb(0,0,0)");
  // Centred across the 1024-pixel screen: (1024 - 800) / 2 = 112, and for the next picture (1024 -
  // 126) / 2 = 449.
  EXPECT_TRUE(has("picture imAid 112,324 800x400"));
  EXPECT_TRUE(has("picture imWater 449,163 126x159"));
  EXPECT_TRUE(has("picture imMode2 976,720 32x32"));
  EXPECT_TRUE(has("line 0,20-1024,20 w1 rgb(16,16,16)"));
  EXPECT_FALSE(has("picture imMode0 976,720 32x32"));
  // The tick mark covers the alert beneath it: drawn later.
  const auto alert = std::find(ops.begin(), ops.end(), "picture imA 936,720 32x32");
  const auto tick = std::find(ops.begin(), ops.end(), "picture imN 936,720 32x32");
  EXPECT_LT(alert, tick);
}

TEST(ApplicationTest, LeaveRunsExactlyOnce) {
  struct Case {
    const char* name;
    int unloads;
  };
  for (const Case c :
       {Case{"terminate alone", 0}, Case{"unload, then terminate", 1}, Case{"two closes", 2}}) {
    AppHarness h;
    h.Start();
    for (int i = 0; i < c.unloads; ++i) {
      h.window().RequestClose();
    }
    // Destroys the application, which must remove the hook if no close has done so and must not
    // remove it a second time.
    h.app.reset();
    EXPECT_EQ(h.hook.calls(), (std::vector<std::string>{"install", "remove"})) << c.name;
    // Two closes still ask to quit just once, and destroying the application without a close does
    // not ask at all.
    EXPECT_EQ(h.quits, c.unloads > 0 ? 1 : 0) << c.name;
  }
}

TEST(ApplicationTest, UnloadStopsTheCycle) {
  AppHarness h;
  h.Start();
  h.app->Unload();
  h.RunTicks(100);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.timers.running(), 0);
}

// Throws on removal as well as on installation, so that both start-up and leaving meet a failure.
struct FailingHook : KeyboardHookApi {
  bool InstallHook(KeyEventHandler&) override { throw std::runtime_error("no hook"); }
  void RemoveHook() override { throw std::runtime_error("no hook"); }
  bool SwallowsKeys() const override { return false; }
};

TEST(ApplicationTest, AFailingAppEnterIsReportedAndLeavesTheCycleOff) {
  AppHarness h;
  FailingHook hook;
  h.app = std::make_unique<Application>(
      ApplicationPorts{h.windows, h.measurer, h.images, h.timers, h.session, h.settings, &hook},
      [] {});
  h.app->Load();
  // The exception does not get out of Load: its text ends up in a message box, after the name of
  // the step that failed.
  EXPECT_EQ(h.windows.messages(), std::vector<std::string>{"AppEnter::(51)no hook"});
  EXPECT_EQ(h.core().BusyTicks, 0);
  EXPECT_FALSE(h.core().tmrNap().Enabled());
  h.RunTicks(100);
  EXPECT_FALSE(h.window().visible());
  // Destroyed here on purpose: hook is declared after h and so goes first at the end of the scope,
  // while the application still has to call it on leaving.
  h.app.reset();  // a failing leave is ignored
}

}  // namespace
}  // namespace kt
