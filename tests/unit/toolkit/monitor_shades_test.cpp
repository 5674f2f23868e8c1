#include "toolkit/monitor_shades.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/app_harness.h"
#include "platform/keyboard_hook_api.h"

namespace kt {

void PrintTo(const MonitorArea& area, std::ostream* out) {
  *out << area.width << "x" << area.height << "+" << area.left << "+" << area.top
       << (area.primary ? " primary" : "");
}

namespace {

using Areas = std::vector<MonitorArea>;

const MonitorArea kPrimary{0, 0, 1024, 768, true};
const MonitorArea kRight{1024, 0, 1280, 1024, false};
const MonitorArea kLeft{-800, 100, 800, 600, false};

// The program on a desktop of the given monitors, its rest ten minutes of work away.
struct ShadeHarness : fakes::AppHarness {
  explicit ShadeHarness(std::optional<Areas> monitors = Areas{kPrimary, kRight}) {
    windows.set_monitors(std::move(monitors));
    StartWithLengths(600, 60);
  }
  void EnterStoredCodeAndConfirm() {
    EnterStoredCode();
    ClickOn(main().imN);
  }
  void PressPanelShortcut() {
    hook.Key(kVkAdd, kKeyFlagAltDown);
    hook.Key(kVkAdd, kKeyFlagAltDown | kKeyFlagRelease);
  }
  Areas shaded() const { return windows.shaded(); }
};

TEST(MonitorShadesTest, EveryWayARestEndsTakesTheShadeAwayWithTheRestScreen) {
  const struct {
    std::string way;
    std::function<void(ShadeHarness&)> end;
  } cases[] = {
      {"runs out", [](ShadeHarness& h) { h.RunTicks(h.core().RestTicks + 1); }},
      {"wake code", [](ShadeHarness& h) { h.EnterStoredCodeAndConfirm(); }},
      {"quit", [](ShadeHarness& h) { h.window().RequestClose(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    ShadeHarness h;
    EXPECT_TRUE(h.shaded().empty()) << "nothing is shaded during work";
    h.StartRest();
    ASSERT_TRUE(h.window().visible());
    EXPECT_EQ(h.shaded(), Areas{kRight});
    ASSERT_EQ(h.windows.shades().size(), 1u);
    EXPECT_EQ(h.windows.shades()[0]->alpha(), h.window().opacity())
        << "the shade has the rest screen's translucency";
    EXPECT_TRUE(h.windows.watching_monitors());

    c.end(h);
    EXPECT_FALSE(h.window().visible());
    EXPECT_TRUE(h.shaded().empty());
    EXPECT_FALSE(h.windows.watching_monitors());
    EXPECT_EQ(h.windows.shades_made(), 1) << "one shade for the one rest";
  }
}

TEST(MonitorShadesTest, ThePanelDuringWorkShadesNothingAndARestThatComesOverItDoes) {
  ShadeHarness h;
  h.PressPanelShortcut();
  ASSERT_TRUE(h.app->panel().cfPanel.Visible());
  EXPECT_TRUE(h.shaded().empty());
  h.window().PressKey(27);
  ASSERT_FALSE(h.window().visible());

  // After a rest, the form is still maximised to the window, but the panel stands alone.
  h.StartRest();
  EXPECT_EQ(h.shaded(), Areas{kRight});
  h.RunTicks(h.core().RestTicks + 1);
  h.PressPanelShortcut();
  ASSERT_TRUE(h.app->panel().cfPanel.Visible());
  EXPECT_TRUE(h.shaded().empty());

  // The work period runs out while the panel is open: the rest screen takes its place, and the
  // other monitor is shaded with the rest screen's translucency, not the panel's.
  h.StartRest();
  ASSERT_FALSE(h.app->panel().cfPanel.Visible());
  ASSERT_TRUE(h.window().visible());
  EXPECT_EQ(h.shaded(), Areas{kRight});
  EXPECT_EQ(h.windows.shades()[0]->alpha(), h.window().opacity());
}

TEST(MonitorShadesTest, ChangesOfTheLayoutDuringARestAreFollowedAndTheRestScreenKeepsItsMonitor) {
  ShadeHarness h;
  h.StartRest();
  ASSERT_EQ(h.shaded(), Areas{kRight});

  h.windows.ChangeMonitors(Areas{kPrimary, kRight, kLeft});
  EXPECT_EQ(h.shaded(), (Areas{kLeft, kRight})) << "a monitor added";
  const MonitorArea moved{1024, 0, 1920, 1080, false};
  h.windows.ChangeMonitors(Areas{kPrimary, moved, kLeft});
  EXPECT_EQ(h.shaded(), (Areas{kLeft, moved})) << "a monitor resized";
  EXPECT_EQ(h.windows.shades_made(), 3) << "an unchanged monitor keeps its shade";
  h.windows.ChangeMonitors(Areas{kPrimary, kLeft});
  EXPECT_EQ(h.shaded(), Areas{kLeft}) << "a monitor removed";

  // The primary monitor changes: the rest screen stays where it is until the rest ends, and
  // the next rest comes on the new primary monitor, the old one shaded.
  const MonitorArea new_primary{-800, 100, 800, 600, true};
  const MonitorArea old_primary{0, 0, 1024, 768, false};
  h.windows.ChangeMonitors(Areas{old_primary, new_primary});
  EXPECT_EQ(h.shaded(), Areas{kLeft}) << "the new primary monitor keeps the shade it had";
  EXPECT_EQ(h.windows.shades_made(), 3);
  h.RunTicks(h.core().RestTicks + 1);
  ASSERT_FALSE(h.window().visible());
  EXPECT_TRUE(h.shaded().empty());

  h.windows.ChangeMonitors(Areas{old_primary, new_primary, kRight});
  EXPECT_TRUE(h.shaded().empty()) << "a change during work shades nothing";
  h.StartRest();
  EXPECT_EQ(h.shaded(), (Areas{old_primary, kRight}));
}

TEST(MonitorShadesTest, AMirroredMonitorShowsTheRestScreenAndGetsNoShade) {
  const MonitorArea mirror{0, 0, 1024, 768, false};
  ShadeHarness h(Areas{kPrimary, mirror, kRight});
  h.StartRest();
  EXPECT_EQ(h.shaded(), Areas{kRight});
}

TEST(MonitorShadesTest, AnUnreadableLayoutGivesTheRestScreenOnThePrimaryMonitorOnly) {
  ShadeHarness h(std::nullopt);
  h.StartRest();
  EXPECT_TRUE(h.window().visible());
  EXPECT_TRUE(h.window().maximized());
  EXPECT_TRUE(h.window().topmost());
  EXPECT_TRUE(h.shaded().empty());
  h.RunTicks(h.core().RestTicks + 1);
  EXPECT_FALSE(h.window().visible());

  // A layout that becomes unreadable during a rest leaves the primary monitor alone too, and
  // the shades come back once it can be read again.
  h.windows.set_monitors(Areas{kPrimary, kRight});
  h.StartRest();
  ASSERT_EQ(h.shaded(), Areas{kRight});
  h.windows.ChangeMonitors(std::nullopt);
  EXPECT_TRUE(h.shaded().empty());
  EXPECT_TRUE(h.window().visible());
  h.windows.ChangeMonitors(Areas{kPrimary, kRight});
  EXPECT_EQ(h.shaded(), Areas{kRight});
}

}  // namespace
}  // namespace kt
