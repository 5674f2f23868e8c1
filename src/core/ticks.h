#pragma once

#include <cstdint>

namespace kt {

// The cycle counts ticks of 100 ms, never clock time.
inline constexpr std::int32_t kSecondsPerMinute = 60;
inline constexpr std::int32_t kTicksPerSecond = 10;
inline constexpr std::int32_t kTicksPerMinute = kSecondsPerMinute * kTicksPerSecond;

// Where the cycle is: mdlSovane::CycleState.
enum class CycleState : std::int32_t { kRest = 0, kWork = 1 };

// The first-use demonstration: with nothing stored a work period lasts 1 second and a rest 10
// seconds; the demonstration's rest stores, and its end puts in force, the standard lengths.
inline constexpr std::int32_t kDemoWorkSeconds = 1;
inline constexpr std::int32_t kDemoRestSeconds = 10;
inline constexpr std::int32_t kStandardWorkSeconds = 45 * 60;
inline constexpr std::int32_t kStandardRestSeconds = 3 * 60;

}  // namespace kt
