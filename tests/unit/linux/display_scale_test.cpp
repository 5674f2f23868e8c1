/*
 * Runs ParseXftDpi over X resource strings: the name must match in full from the start of a line
 * and the value must be a positive number, or the result is empty.
 */
#include "platform/linux/x11/display_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kt::gtk {
namespace {

TEST(ParseXftDpi, ReadsTheResourceAmongOthers) {
  struct Case {
    std::string_view resources;
    std::optional<double> dpi;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"Xft.dpi:\t96\n", 96},
      {"Xcursor.size:\t24\nXft.dpi:\t192\nXft.antialias:\t1\n", 192},
      {"Xft.dpi: 144.5", 144.5},                // no final line break, spaces instead of a tab
      {"Xft.dpi:\t120\nXft.dpi:\t144\n", 144},  // the last one wins
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpi:\t-96\n", std::nullopt},
      {"Xft.dpix:\t192\n", std::nullopt},
      {"*Xft.dpi:\t192\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resources);
    // Compares optionals, so a missing value differs from any number; the expected numbers are
    // exact as doubles.
    EXPECT_EQ(ParseXftDpi(c.resources), c.dpi);
  }
}

}  // namespace
}  // namespace kt::gtk
