#include "toolkit/monitor_shades.h"

#include <algorithm>

namespace kt::ui {

namespace {

bool Overlap(const MonitorArea& a, const MonitorArea& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The monitor a maximised window goes to: the primary one, else the first (a layout with no
// primary flag, as some servers report).
std::optional<MonitorArea> FormMonitor(const std::vector<MonitorArea>& monitors) {
  const auto primary = std::find_if(monitors.begin(), monitors.end(),
                                    [](const MonitorArea& monitor) { return monitor.primary; });
  if (primary != monitors.end()) {
    return *primary;
  }
  if (!monitors.empty()) {
    return monitors.front();
  }
  return std::nullopt;
}

}  // namespace

MonitorShades::~MonitorShades() {
  Uncover();
}

void MonitorShades::Cover(std::uint8_t alpha) {
  if (covering_) {
    return;
  }
  covering_ = true;
  alpha_ = alpha;
  const auto monitors = windows_.Monitors();
  form_monitor_ = monitors ? FormMonitor(*monitors) : std::nullopt;
  if (!form_monitor_) {
    return;  // the form alone, on the primary monitor, as on a desktop of one monitor
  }
  Follow();
  windows_.WatchMonitors([this] { Follow(); });
}

void MonitorShades::Uncover() {
  if (!covering_) {
    return;
  }
  covering_ = false;
  if (form_monitor_) {
    windows_.WatchMonitors({});
  }
  form_monitor_.reset();
  shades_.clear();
}

void MonitorShades::Follow() {
  if (!covering_ || !form_monitor_) {
    return;
  }
  std::vector<MonitorArea> wanted;
  if (const auto monitors = windows_.Monitors()) {
    // Mirrored monitors and the form's own show the form; a shade there would cover it.
    for (const MonitorArea& monitor : *monitors) {
      if (!Overlap(monitor, *form_monitor_)) {
        wanted.push_back(monitor);
      }
    }
  }
  const auto same_place = [](const MonitorArea& a, const MonitorArea& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  };
  std::erase_if(shades_, [&](const Shade& shade) {
    return std::none_of(wanted.begin(), wanted.end(),
                        [&](const MonitorArea& area) { return same_place(area, shade.area); });
  });
  for (const MonitorArea& area : wanted) {
    const bool shaded = std::any_of(shades_.begin(), shades_.end(), [&](const Shade& shade) {
      return same_place(area, shade.area);
    });
    if (!shaded) {
      shades_.push_back({area, windows_.CreateShade(area, alpha_)});
    }
  }
}

}  // namespace kt::ui
