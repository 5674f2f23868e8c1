/*
 * Checks how an entered wake code is compared with the stored one, and what a reset clears. The
 * tests write the core's fields directly after Start and call its methods, with no key events in
 * between.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using Code = std::array<std::int32_t, 3>;

TEST(CheckAuthTest, AcceptsOnlyAllThreeDigitsEqual) {
  struct Case {
    Code stored;
    Code entered;
    bool accepted;
  };
  // -1 matches no stored digit, not even 0. The order counts too: 0, 1, 2 has the right digits for
  // 0, 2, 1 and is still refused.
  const Case cases[] = {
      {{0, 2, 1}, {-1, -1, -1}, false}, {{0, 0, 0}, {-1, -1, -1}, false},
      {{0, 2, 1}, {0, 2, 1}, true},     {{2, 2, 2}, {2, 2, 2}, true},
      {{0, 0, 0}, {0, 0, 0}, true},     {{0, 2, 1}, {1, 2, 1}, false},
      {{0, 2, 1}, {0, 1, 1}, false},    {{0, 2, 1}, {0, 2, 2}, false},
      {{0, 2, 1}, {-1, 2, 1}, false},   {{0, 2, 1}, {0, 2, -1}, false},
      {{0, 2, 1}, {2, 0, 1}, false},    {{0, 2, 1}, {0, 1, 2}, false},
      {{0, 2, 1}, {1, 0, 0}, false},    {{1, 1, 1}, {1, 1, 0}, false},
  };
  fakes::AppHarness h;
  h.Start();
  for (const Case& c : cases) {
    h.core().StoredCode = c.stored;
    h.core().EnteredCode = c.entered;
    EXPECT_EQ(h.core().CheckAuth(), c.accepted)
        << c.stored[0] << c.stored[1] << c.stored[2] << " / " << c.entered[0] << "," << c.entered[1]
        << "," << c.entered[2];
    EXPECT_EQ(h.core().EnteredCode, c.entered) << "the check changes nothing";
  }
}

TEST(CheckAuthTest, ComparesWithTheStoredCodeOfTheMoment) {
  fakes::AppHarness h;
  h.settings.Set("WakeCode", "120");
  h.Start();
  h.core().EnteredCode = {1, 2, 0};
  EXPECT_TRUE(h.core().CheckAuth());
  // No new start is needed: the check reads the field at each call and keeps no copy.
  h.core().StoredCode = {2, 2, 0};  // as a change of the code on the panel leaves it
  EXPECT_FALSE(h.core().CheckAuth());
}

TEST(ResetFlagsTest, ClearsThePostponementsButNotTheSkipCount) {
  fakes::AppHarness h;
  h.Start();
  h.core().ModeUses = {1, 3, 2};
  h.core().SkipUsed = true;
  h.core().ResetFlags();
  // The first two counts go back to 0, the third keeps its 2.
  EXPECT_EQ(h.core().ModeUses, (ModeUseCounts{0, 0, 2}));
  EXPECT_FALSE(h.core().SkipUsed);
}

}  // namespace
}  // namespace kt
