#pragma once

#include "platform/win32/windows_headers.h"

#include <cmath>

#include "platform/painter.h"

namespace kt::win32 {

// Forms are laid out in pixels of 1/96 inch; the display has its own resolution. This maps
// between the two with the factor dpi / 96, read once at start: a later change of the
// display's scaling keeps the layout made at start, as a later change of resolution does.
class DisplayScale {
 public:
  static constexpr int kBaseDpi = 96;

  DisplayScale() = default;
  explicit DisplayScale(int dpi) : dpi_(dpi > 0 ? dpi : kBaseDpi) {}

  int Dpi() const { return dpi_; }
  double Factor() const { return static_cast<double>(dpi_) / kBaseDpi; }

  int ToDevice(double form_pixels) const {
    return static_cast<int>(std::lround(form_pixels * Factor()));
  }
  double ToForm(int device_pixels) const { return device_pixels / Factor(); }

  // Edges rounded to the nearest device pixel: where things are drawn.
  RECT ToDeviceRect(const RectF& rect) const {
    return {ToDevice(rect.left), ToDevice(rect.top), ToDevice(rect.Right()),
            ToDevice(rect.Bottom())};
  }
  // Edges rounded outwards: what must be repainted so nothing drawn is left behind.
  RECT ToDeviceRectOutward(const RectF& rect) const {
    const double f = Factor();
    return {static_cast<LONG>(std::floor(rect.left * f)),
            static_cast<LONG>(std::floor(rect.top * f)),
            static_cast<LONG>(std::ceil(rect.Right() * f)),
            static_cast<LONG>(std::ceil(rect.Bottom() * f))};
  }
  RectF ToFormRect(const RECT& rect) const {
    return {ToForm(rect.left), ToForm(rect.top), ToForm(rect.right - rect.left),
            ToForm(rect.bottom - rect.top)};
  }

 private:
  int dpi_ = kBaseDpi;
};

// The primary monitor: the one that holds the desktop's origin.
HMONITOR PrimaryMonitor();
RECT PrimaryMonitorRect();
// Its effective resolution: 96 at 100 % scaling, 192 at 200 %. The program declares itself
// per-monitor aware in its manifest, so this is the monitor's own value, not a virtualised 96.
int PrimaryMonitorDpi();

}  // namespace kt::win32
