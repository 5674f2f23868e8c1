#include "dialogs/dialog_placement.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

constexpr DialogRect kScreen{0, 0, 1024, 768};
// The settings panel in the screen's bottom right corner, which the picture chooser centres
// over, and the chooser as GTK maps it on that screen and then widened by the frame's strip.
constexpr DialogRect kPanel{646, 390, 1024, 768};
constexpr std::int32_t kChooserWidth = 1169;
constexpr std::int32_t kChooserHeight = 748;
// A 1920 x 1080 monitor right of the primary one.
constexpr DialogRect kSecond{1024, 0, 2944, 1080};

TEST(DialogPlacementTest, CentredAndKeptOnTheMonitor) {
  struct Case {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    DialogRect centre_to;
    DialogRect monitor;
    std::int32_t x;
    std::int32_t y;
  };
  const Case cases[] = {
      {"fits: centred over the form", 400, 300, {300, 200, 500, 300}, kScreen, 200, 100},
      {"off the right edge", 400, 300, kPanel, kScreen, 624, 429},
      {"off the left edge", 400, 300, {-300, 100, 100, 400}, kScreen, 0, 100},
      {"off the top edge", 400, 300, {300, -200, 500, 0}, kScreen, 200, 0},
      {"off the bottom edge: 18 pixels above it", 400, 300, {0, 600, 400, 900}, kScreen, 0, 450},
      {"wider than the monitor: off its left edge, its right part on it", kChooserWidth,
       kChooserHeight, kPanel, kScreen, -145, 2},
      {"second monitor: centred there",
       kChooserWidth,
       kChooserHeight,
       {2000, 500, 2378, 878},
       kSecond,
       1605,
       314},
      {"second monitor: kept off the first one",
       kChooserWidth,
       kChooserHeight,
       {1030, 100, 1408, 478},
       kSecond,
       1024,
       0},
      {"monitor left of the primary one",
       400,
       300,
       {-400, 200, -22, 578},
       {-1280, 0, 0, 1024},
       -411,
       239},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DialogPlacement at = CentredPlacement(c.width, c.height, c.centre_to, c.monitor);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
  }
}

}  // namespace
}  // namespace kt
