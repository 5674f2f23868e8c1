#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;

constexpr std::uint32_t kAlt = kKeyFlagAltDown;
constexpr std::uint32_t kUp = kKeyFlagRelease;
constexpr std::uint32_t kVkA = 0x41;
constexpr std::uint32_t kVkTab = 0x09;

// A started program with a long work period, whose panel openings are counted.
struct HookHarness : AppHarness {
  HookHarness() {
    StartWithLengths(60, 10);
    core().ShowPanel = [this](bool show) { panel_calls.push_back(show); };
  }
  std::vector<bool> panel_calls;
};

TEST(KeyboardHookTest, DuringWorkKeysPassAndAltPlusReleasedOpensThePanel) {
  HookHarness h;
  EXPECT_FALSE(h.hook.Key(kVkA, 0));
  EXPECT_FALSE(h.hook.Key(kVkA, kUp));
  EXPECT_FALSE(h.hook.Key(kVkAdd, kAlt));
  EXPECT_TRUE(h.panel_calls.empty()) << "pressed and held: nothing yet";
  // The release opens the panel, not the press, and it still passes on to the user's program.
  EXPECT_FALSE(h.hook.Key(kVkAdd, kAlt | kUp));
  EXPECT_EQ(h.panel_calls, std::vector<bool>{true});
  EXPECT_FALSE(h.hook.Key(kVkOemPlus, kAlt));
  EXPECT_FALSE(h.hook.Key(kVkOemPlus, kAlt | kUp));
  EXPECT_EQ(h.panel_calls, (std::vector<bool>{true, true}));
  EXPECT_FALSE(h.hook.Key(kVkOemPlus, kUp));
  EXPECT_EQ(h.panel_calls.size(), 2u) << "no Alt, no panel";
  EXPECT_FALSE(h.window().keyboard_grabbed());
}

TEST(KeyboardHookTest, DuringARestEveryKeyIsHeldAndTheShortcutDoesNothing) {
  HookHarness h;
  h.StartRest();
  ASSERT_TRUE(h.window().visible());
  // All four flag combinations with all four keys: presses, releases and the panel shortcut itself
  // are held alike.
  for (const std::uint32_t flags : {0u, kUp, kAlt, kAlt | kUp}) {
    for (const std::uint32_t vk : {kVkA, kVkTab, kVkAdd, kVkOemPlus}) {
      EXPECT_TRUE(h.hook.Key(vk, flags)) << vk << " " << flags;
    }
  }
  EXPECT_TRUE(h.panel_calls.empty());
  // The rest runs out; keys reach programs again.
  h.RunTicks(h.core().RestTicks + 1);
  ASSERT_FALSE(h.window().visible());
  EXPECT_FALSE(h.hook.Key(kVkA, 0));
}

TEST(KeyboardHookTest, TheKeyboardIsGrabbedForTheRestScreenAndLetGoWhenItGoes) {
  HookHarness h;
  h.RunTicks(5);
  EXPECT_FALSE(h.window().keyboard_grabbed());
  h.StartRest();
  EXPECT_TRUE(h.window().keyboard_grabbed()) << "on the tick that brings the rest screen up";
  // After exactly RestTicks the rest is still up and so is the grab; one more tick ends both.
  h.RunTicks(h.core().RestTicks);
  EXPECT_TRUE(h.window().keyboard_grabbed());
  // Cleared so that the counts below cover only the tick that ends the rest: one release and no
  // new grab.
  h.window().ClearRecords();
  h.RunTicks(1);
  EXPECT_FALSE(h.window().visible());
  EXPECT_FALSE(h.window().keyboard_grabbed());
  const std::vector<std::string>& calls = h.window().calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ReleaseKeyboard"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "GrabKeyboard"), 0);
}

TEST(KeyboardHookTest, ARefusedGrabIsAskedForAgainOnEveryTickUntilItHolds) {
  HookHarness h;
  h.window().set_grab_refused(true);
  h.StartRest();
  h.RunTicks(3);
  EXPECT_FALSE(h.window().keyboard_grabbed());
  const auto count = [&](const char* call) {
    const std::vector<std::string>& calls = h.window().calls();
    return std::count(calls.begin(), calls.end(), call);
  };
  // One attempt on the tick that brought the rest up and three on the ticks after it.
  EXPECT_EQ(count("GrabKeyboard refused"), 4);
  h.window().set_grab_refused(false);
  h.RunTicks(1);
  EXPECT_TRUE(h.window().keyboard_grabbed());
  h.RunTicks(5);
  EXPECT_EQ(count("GrabKeyboard"), 1) << "once held, not asked again";
}

// A rest whose line moves only every few ticks still asks on every tick while refused.
TEST(KeyboardHookTest, ARefusedGrabIsAskedForOnEveryTickOfASlowRest) {
  AppHarness h;
  h.StartWithLengths(60, 600);  // the line moves every ~6 ticks
  h.window().set_grab_refused(true);
  h.RunTicks(601);
  ASSERT_TRUE(h.window().visible());
  h.window().ClearRecords();
  const int fired_before = h.timers.fired();
  h.RunTicks(20);
  EXPECT_EQ(h.timers.fired() - fired_before, 20);
  const std::vector<std::string>& calls = h.window().calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "GrabKeyboard refused"), 20);
  h.window().set_grab_refused(false);
  h.RunTicks(1);
  EXPECT_TRUE(h.window().keyboard_grabbed());
  const int fired_held = h.timers.fired();
  h.RunTicks(24);
  EXPECT_LT(h.timers.fired() - fired_held, 12) << "held: the ticks that move nothing wait";
}

TEST(KeyboardHookTest, AnOpenPanelLetsKeysPassAndTheGrabGo) {
  HookHarness h;
  h.StartRest();
  // The panel as ShowPanel records it; this harness's ShowPanel only counts the calls.
  h.core().SetPanelShown(true);
  // The hook sees the open panel at once, but the grab goes only on the next tick, hence the
  // RunTicks before that check. Closing the panel works the same way in reverse.
  EXPECT_FALSE(h.hook.Key(kVkA, 0));
  h.RunTicks(1);
  EXPECT_FALSE(h.window().keyboard_grabbed());
  EXPECT_FALSE(h.hook.Key(kVkOemPlus, kAlt | kUp));
  EXPECT_EQ(h.panel_calls, std::vector<bool>{true});
  h.core().SetPanelShown(false);
  EXPECT_TRUE(h.hook.Key(kVkA, 0));
  h.RunTicks(1);
  EXPECT_TRUE(h.window().keyboard_grabbed());
}

TEST(KeyboardHookTest, EndingARestEarlyLetsTheGrabGoAtOnce) {
  HookHarness h;
  h.StartRest();
  ASSERT_TRUE(h.window().keyboard_grabbed());
  // No tick runs between this call and the check, so EaseHide itself must release the keyboard.
  h.core().EaseHide(0, KeepLengths::kNo);
  EXPECT_FALSE(h.window().keyboard_grabbed());
}

TEST(KeyboardHookTest, InstalledOnceAndRemovedOnceWithTheGrab) {
  HookHarness h;
  EXPECT_EQ(h.hook.calls(), std::vector<std::string>{"install"});
  // AppEnter removes the old hook before it installs the new one.
  h.core().AppEnter();  // installing again leaves one hook
  EXPECT_EQ(h.hook.calls(), (std::vector<std::string>{"install", "remove", "install"}));
  EXPECT_TRUE(h.hook.installed());
  h.StartRest();
  ASSERT_TRUE(h.window().keyboard_grabbed());
  // Unload must already let the grab go; the hook's removal is checked once the program is
  // destroyed.
  h.app->Unload();
  EXPECT_FALSE(h.window().keyboard_grabbed());
  h.app.reset();
  EXPECT_EQ(h.hook.calls(), (std::vector<std::string>{"install", "remove", "install", "remove"}));
  EXPECT_FALSE(h.hook.installed());
}

TEST(KeyboardHookTest, AHookThatSwallowsKeysNeedsNoGrab) {
  AppHarness h;
  h.hook.set_swallows(true);
  h.StartWithLengths(60);
  h.StartRest();
  h.RunTicks(4);
  ASSERT_TRUE(h.window().visible());
  EXPECT_TRUE(h.hook.Key(kVkA, 0));
  const std::vector<std::string>& calls = h.window().calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "GrabKeyboard"), 0);
}

TEST(KeyboardHookTest, WithoutAHookNothingIsHeld) {
  AppHarness h;
  h.hook.set_refuse(true);
  h.StartWithLengths(60);
  h.StartRest();
  ASSERT_TRUE(h.window().visible());
  EXPECT_FALSE(h.window().keyboard_grabbed());
  h.app.reset();
  EXPECT_EQ(h.hook.calls(), std::vector<std::string>{"install"}) << "nothing to remove";
}

}  // namespace
}  // namespace kt
