/*
 * Converts between pixels and twips, rounding to the nearest whole unit; a dpi of 0 or less counts
 * as 96.
 */
#include "toolkit/units.h"

#include <cmath>

namespace kt::ui {

double TwipsPerPixel(int dpi) {
  return static_cast<double>(kTwipsPerInch) / (dpi > 0 ? dpi : kBaseDpi);
}

int PixelsToTwips(int pixels, int dpi) {
  return static_cast<int>(std::lround(pixels * TwipsPerPixel(dpi)));
}

int TwipsToPixels(int twips, int dpi) {
  return static_cast<int>(std::lround(twips / TwipsPerPixel(dpi)));
}

}  // namespace kt::ui
