#pragma once

#include <string_view>

namespace kt {

// The program's name as users see it: window titles, message boxes, the autostart entry.
inline constexpr std::string_view kProgramTitle = "Korvel Tavio";

// Where the program keeps its own settings, under the current user's root.
inline constexpr std::string_view kSettingsRoot = "HKCU";
inline constexpr std::string_view kSettingsKey = "Software\\Korvel Software\\Korvel-Tavio";

// The name of the lock that keeps a second copy of the program from starting; each adapter
// places it where its platform keeps such locks (a runtime file, a session mutex).
inline constexpr std::string_view kSingleInstanceName = "korvel-tavio-instance";

}  // namespace kt
