/*
 * Feeds scripted presses and releases to a ClickTracker and compares its answers as short strings.
 * The timestamps come from the scripts, so the time limits are checked to the millisecond without
 * waiting or an X server. Track starts each script with a new tracker, so no press carries over
 * from one case to the next.
 */
#include "platform/linux/x11/click_tracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kt::gtk {
namespace {

// One pointer event; the tracker's answer is written as "click@x,y", "double" or "-".
struct Step {
  // Track passes on the position and time of a press only; for a release it uses just the button.
  bool press;
  unsigned button;
  int x;
  int y;
  std::uint32_t time_ms;
};

std::vector<std::string> Track(const std::vector<Step>& steps) {
  ClickTracker tracker;
  std::vector<std::string> out;
  for (const Step& step : steps) {
    if (step.press) {
      out.push_back(tracker.OnPress(step.button, step.x, step.y, step.time_ms) ==
                            ClickTracker::Press::kDouble
                        ? "double"
                        : "-");
    } else {
      const auto click = tracker.OnRelease(step.button);
      // The position is the tracker's answer, not the step's, which is how the first case can
      // release at (30, 30) and still expect 10,10.
      out.push_back(click ? "click@" + std::to_string(click->x) + "," + std::to_string(click->y)
                          : "-");
    }
  }
  return out;
}

TEST(ClickTracker, TellsClicksFromDoubleClicks) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // The cases pin the limits: 400 ms apart still pairs (1000 to 1400) and 401 does not; an offset
  // of (2, 3) is near and 6 pixels is too far. After a double the next press counts as a first
  // one, so four quick presses give two doubles. In the last case the unsigned difference across
  // the wrap is 0x110, or 272 ms.
  const Case cases[] = {
      {"a click is reported at the press's spot",
       {{true, 1, 10, 10, 0}, {false, 1, 30, 30, 50}},
       {"-", "click@10,10"}},
      {"a second press soon and near is a double click and makes no click",
       {{true, 1, 10, 10, 0}, {false, 1, 0, 0, 50}, {true, 1, 12, 13, 300}, {false, 1, 0, 0, 350}},
       {"-", "click@10,10", "double", "-"}},
      {"exactly the double-click time still counts",
       {{true, 1, 0, 0, 1000}, {false, 1, 0, 0, 1010}, {true, 1, 0, 0, 1400}},
       {"-", "click@0,0", "double"}},
      {"too late makes two clicks",
       {{true, 1, 0, 0, 0}, {false, 1, 0, 0, 10}, {true, 1, 0, 0, 401}, {false, 1, 0, 0, 410}},
       {"-", "click@0,0", "-", "click@0,0"}},
      {"too far makes two clicks",
       {{true, 1, 0, 0, 0}, {false, 1, 0, 0, 10}, {true, 1, 6, 0, 100}, {false, 1, 0, 0, 110}},
       {"-", "click@0,0", "-", "click@6,0"}},
      {"another button is no double click",
       {{true, 1, 0, 0, 0}, {false, 1, 0, 0, 10}, {true, 3, 0, 0, 100}, {false, 3, 0, 0, 110}},
       {"-", "click@0,0", "-", "click@0,0"}},
      {"a third quick press starts anew",
       {{true, 1, 0, 0, 0}, {true, 1, 0, 0, 100}, {true, 1, 0, 0, 200}, {true, 1, 0, 0, 300}},
       {"-", "double", "-", "double"}},
      {"a release of another button makes no click",
       {{true, 1, 0, 0, 0}, {false, 2, 0, 0, 10}, {false, 1, 0, 0, 20}},
       {"-", "-", "click@0,0"}},
      {"the server's clock wrapping around keeps double clicks",
       {{true, 1, 0, 0, 0xFFFFFF00u}, {true, 1, 0, 0, 0x00000010u}},
       {"-", "double"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Track(c.steps), c.expected);
  }
}

TEST(ClickTracker, ResetForgetsAPressInProgress) {
  ClickTracker tracker;
  tracker.OnPress(1, 0, 0, 0);
  tracker.Reset();
  EXPECT_FALSE(tracker.OnRelease(1).has_value());
  // 50 ms later on the same spot would be a double click had the first press been remembered.
  EXPECT_EQ(tracker.OnPress(1, 0, 0, 50), ClickTracker::Press::kFirst);
}

}  // namespace
}  // namespace kt::gtk
