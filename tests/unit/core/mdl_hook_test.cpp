/*
 * Tests the key filter alone, without a program or window: the caller passes each key event and
 * whether the rest screen is up without a panel. The answer says separately whether to swallow the
 * key and whether to open the panel. The filter also remembers keys pressed during work, so the
 * order of calls matters and a filter carries state from one event to the next.
 */
#include "core/mdl_hook.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kt {
namespace {

constexpr uint32_t kAlt = kKeyFlagAltDown;
constexpr uint32_t kUp = kKeyFlagRelease;
constexpr uint32_t kVkA = 0x41;
constexpr uint32_t kVkTab = 0x09;
constexpr uint32_t kVkShift = 0xA0;

KeyEventRecord Key(uint32_t vk, uint32_t flags) {
  KeyEventRecord record;
  record.vk_code = vk;
  record.flags = flags;
  return record;
}

struct FilterCase {
  const char* what;
  bool rest_screen_without_panel;
  uint32_t vk;
  uint32_t flags;
  bool swallowed;
  bool panel_opened;
};

TEST(FilterKeyEvent, DecidesEachKeyFromTheFormsStateAloneForKeysNotHeldBefore) {
  const FilterCase cases[] = {
      {"work: a letter passes", false, kVkA, 0, false, false},
      {"work: Alt + keypad plus pressed passes, no panel yet", false, kVkAdd, kAlt, false, false},
      {"work: Alt + keypad plus released opens the panel", false, kVkAdd, kAlt | kUp, false, true},
      {"work: Alt + main plus released opens the panel", false, kVkOemPlus, kAlt | kUp, false,
       true},
      {"work: plus released without Alt does nothing", false, kVkOemPlus, kUp, false, false},
      {"work: Alt + other key released does nothing", false, kVkA, kAlt | kUp, false, false},
      {"rest: a letter is held", true, kVkA, 0, true, false},
      {"rest: a release is held", true, kVkA, kUp, true, false},
      {"rest: Alt + Tab is held", true, kVkTab, kAlt, true, false},
      {"rest: Alt + plus released is held, no panel", true, kVkAdd, kAlt | kUp, true, false},
      {"rest: a key code beyond the table is held", true, 0x1234, 0, true, false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new filter for each row, so no earlier press can let a release through. The row with
    // 0x1234 needs an answer for a code too large for the filter's table.
    KeyFilter filter;
    KeyDecision decision = filter.FilterKeyEvent(Key(c.vk, c.flags), c.rest_screen_without_panel);
    EXPECT_EQ(decision.swallow, c.swallowed);
    EXPECT_EQ(decision.open_panel, c.panel_opened);
  }
}

// A press that reached the user's program must be followed by its release, or Shift would stay
// down there. The repeats held during the rest do not cancel that debt; the first release settles
// it, so the next press and release are both held.
TEST(FilterKeyEvent, AKeyHeldWhenTheRestBeganIsReleasedInTheUsersProgram) {
  KeyFilter filter;
  // Shift goes down during work and stays down as the rest screen comes up.
  EXPECT_FALSE(filter.FilterKeyEvent(Key(kVkShift, 0), false).swallow);
  EXPECT_TRUE(filter.FilterKeyEvent(Key(kVkShift, 0), true).swallow) << "its repeats are held";
  EXPECT_FALSE(filter.FilterKeyEvent(Key(kVkShift, kUp), true).swallow) << "its release passes";
  // Pressed and released again during the same rest: both held now.
  EXPECT_TRUE(filter.FilterKeyEvent(Key(kVkShift, 0), true).swallow);
  EXPECT_TRUE(filter.FilterKeyEvent(Key(kVkShift, kUp), true).swallow);
}

TEST(FilterKeyEvent, AKeyReleasedBeforeTheRestHasNoReleaseLeftToPass) {
  KeyFilter filter;
  // These two calls matter only for what the filter remembers: the release during work settles the
  // press, so a later release during the rest is held.
  filter.FilterKeyEvent(Key(kVkA, 0), false);
  filter.FilterKeyEvent(Key(kVkA, kUp), false);
  EXPECT_TRUE(filter.FilterKeyEvent(Key(kVkA, kUp), true).swallow);
}

}  // namespace
}  // namespace kt
