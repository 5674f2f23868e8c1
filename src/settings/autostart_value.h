#pragma once

#include <string_view>

namespace kt {

// The current user's Run key, whose text values the system starts at log-on (on Linux the
// registry adapter keeps them as XDG autostart entries).
inline constexpr std::string_view kRunRoot = "HKCU";
inline constexpr std::string_view kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// This program's own autostart value, written at every start and removed on quitting.
inline constexpr std::string_view kAutostartValueName = "Korvel Tavio";

}  // namespace kt
