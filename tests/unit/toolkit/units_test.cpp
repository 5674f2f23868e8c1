#include "toolkit/units.h"

#include <gtest/gtest.h>

namespace kt::ui {
namespace {

struct UnitCase {
  int dpi;
  int pixels;
  int twips;
};

TEST(Units, PixelsAndTwipsFollowTheResolution) {
  const UnitCase cases[] = {
      {96, 1, 15}, {96, 1024, 15360}, {120, 1, 12}, {144, 800, 8000}, {192, 1920, 14400},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << ", " << c.pixels << " px");
    EXPECT_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips);
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels);
  }
}

TEST(Units, AnUnknownResolutionCountsAs96Dpi) {
  EXPECT_DOUBLE_EQ(TwipsPerPixel(0), 15.0);
  EXPECT_EQ(PixelsToTwips(2, -5), 30);
}

}  // namespace
}  // namespace kt::ui
