#pragma once

#include <cstdint>

namespace kt::ui {

// The values of fmMain::WakeMode: what a correct wake code does to the rest.
inline constexpr std::int32_t kModeLocked = 0;  // nothing; the rest's end locks the workstation
inline constexpr std::int32_t kModeLong = 1;    // postpones it by three times DelayMinutes
inline constexpr std::int32_t kModeShort = 2;   // postpones it by DelayMinutes
inline constexpr std::int32_t kModeSkip = 3;    // ends it; a full work period follows

}  // namespace kt::ui
