#include "core/wake_modes.h"

#include <array>
#include <cstddef>

#include "core/ticks.h"

namespace kt {

namespace {

// A long postponement lasts this many short ones.
constexpr std::int32_t kLongDelayFactor = 3;
constexpr std::int32_t kLongUses = 1;
constexpr std::int32_t kShortUses = 3;
constexpr std::int32_t kSkipUses = 3;

}  // namespace

bool ModeAvailable(WakeMode mode, const ModeUseCounts& uses, bool skip_used) {
  switch (mode) {
    case WakeMode::kLong:
      return uses.long_uses < kLongUses;
    case WakeMode::kShort:
      return uses.short_uses < kShortUses;
    case WakeMode::kSkip:
      return uses.skips < kSkipUses && !skip_used;
    case WakeMode::kLocked:
      return false;
  }
  return false;
}

WakeMode NextWakeMode(WakeMode mode, const ModeUseCounts& uses, bool skip_used) {
  // The round after `mode`, up to the locked mode that closes it.
  std::array<WakeMode, 3> candidates{};
  std::size_t count = 0;
  switch (mode) {
    case WakeMode::kLocked:
      candidates = {WakeMode::kShort, WakeMode::kLong, WakeMode::kSkip};
      count = 3;
      break;
    case WakeMode::kShort:
      candidates = {WakeMode::kLong, WakeMode::kSkip};
      count = 2;
      break;
    case WakeMode::kLong:
      candidates = {WakeMode::kSkip};
      count = 1;
      break;
    case WakeMode::kSkip:
      break;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (ModeAvailable(candidates[i], uses, skip_used)) {
      return candidates[i];
    }
  }
  return WakeMode::kLocked;
}

WakeMode ModeAfterUsedUp(const ModeUseCounts& uses, bool skip_used) {
  if (uses.short_uses < kShortUses) {
    return WakeMode::kShort;
  }
  if (uses.long_uses < kLongUses) {
    return WakeMode::kLong;
  }
  if (uses.skips >= kSkipUses && skip_used) {
    return WakeMode::kLocked;
  }
  return WakeMode::kSkip;
}

GrantedWake CountGrantedWake(WakeMode mode,
                             std::int32_t delay_minutes,
                             ModeUseCounts& uses,
                             bool& skip_used) {
  switch (mode) {
    case WakeMode::kSkip:
      skip_used = true;
      uses.skips += 1;
      return {0, true};
    case WakeMode::kLong:
      uses.long_uses += 1;
      return {kLongDelayFactor * delay_minutes * kTicksPerMinute, uses.long_uses >= kLongUses};
    case WakeMode::kShort:
    case WakeMode::kLocked:
      break;
  }
  uses.short_uses += 1;
  return {delay_minutes * kTicksPerMinute, uses.short_uses >= kShortUses};
}

}  // namespace kt
