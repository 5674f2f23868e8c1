#include "platform/linux/x11/display_scale.h"

#include <X11/Xlib.h>

#include <charconv>
#include <cmath>
#include <string>

namespace kt::gtk {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<double> ParseXftDpi(std::string_view resources) {
  std::optional<double> dpi;
  while (!resources.empty()) {
    const auto end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") {
      continue;
    }
    const std::string_view value = Trim(line.substr(colon + 1));
    double parsed = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The last entry wins, as in the resource manager.
    if (error == std::errc() && rest == value.data() + value.size() && parsed > 0 &&
        std::isfinite(parsed)) {
      dpi = parsed;
    }
  }
  return dpi;
}

int DisplayDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) {
    return kBaseDpi;
  }
  const std::optional<double> dpi = ParseXftDpi(resources);
  return dpi ? static_cast<int>(std::lround(*dpi)) : kBaseDpi;
}

}  // namespace kt::gtk
