#pragma once

#include <cstdint>

namespace kt {

// What a correct wake code does to the rest. The numbers are the modes' own: imMode(n) is the
// picture of mode n.
enum class WakeMode : std::int32_t {
  kLocked = 0,  // nothing; the rest's end locks the workstation
  kLong = 1,    // postpones it by three times DelayMinutes
  kShort = 2,   // postpones it by DelayMinutes
  kSkip = 3,    // ends it; a full work period follows
};

// Postponements granted: the long and short ones since the last full rest, the skips over the
// whole run.
struct ModeUseCounts {
  std::int32_t long_uses = 0;
  std::int32_t short_uses = 0;
  std::int32_t skips = 0;
  friend bool operator==(const ModeUseCounts&, const ModeUseCounts&) = default;
};

// Whether a correct code in `mode` may end the rest now. The locked mode never may.
bool ModeAvailable(WakeMode mode, const ModeUseCounts& uses, bool skip_used);
// The mode the mode button moves on to from `mode`: round locked, short, long, skip, leaving
// out modes that are not available; the locked mode is always in the round.
WakeMode NextWakeMode(WakeMode mode, const ModeUseCounts& uses, bool skip_used);
// The mode the rest screen offers after a granted wake used up the mode it was in. It offers
// the skip while either of the skip's two limits is left, so after a skip it can show a skip
// that is not available; a correct code there only brings up the alert.
WakeMode ModeAfterUsedUp(const ModeUseCounts& uses, bool skip_used);

// A wake granted in an available mode, as CountGrantedWake counts it.
struct GrantedWake {
  // The ticks to the next rest: the postponement, or 0 for a skip (a full work period).
  std::int32_t ticks_to_next_rest = 0;
  // Whether the mode is used up now and the screen moves on to ModeAfterUsedUp.
  bool used_up = false;
};
// Counts a wake granted in `mode` (which ModeAvailable allows) into `uses` and `skip_used`.
GrantedWake CountGrantedWake(WakeMode mode,
                             std::int32_t delay_minutes,
                             ModeUseCounts& uses,
                             bool& skip_used);

// What a click on the confirm tick came to.
enum class WakeResult {
  kWrongCode,     // the entered code is not the stored one
  kNotAvailable,  // right, but the mode in force may not end the rest now
  kGranted,       // the wake was counted and the rest ended
};

}  // namespace kt
