#pragma once

namespace kt::ui {

// Forms place themselves and read the screen size in twips, 1/1440 inch; their elements are
// placed in pixels. At 96 dots per inch a pixel is 15 twips.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kBaseDpi = 96;

// Twips per pixel at the given resolution; 15 at 96 dpi, 10 at 144 dpi.
double TwipsPerPixel(int dpi);

int PixelsToTwips(int pixels, int dpi);
int TwipsToPixels(int twips, int dpi);

}  // namespace kt::ui
