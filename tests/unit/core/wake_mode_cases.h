/*
 * Gives the wake mode tests their shared input and readable failure output. EveryCounterState
 * supplies the counter states a test loops over, kEveryWakeMode supplies the modes, and Describe
 * turns one pairing into the text that a failing check prints.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/wake_modes.h"

namespace kt {
namespace testing {

inline const char* WakeModeName(WakeMode mode) {
  switch (mode) {
    case WakeMode::kLocked:
      return "locked";
    case WakeMode::kLong:
      return "long";
    case WakeMode::kShort:
      return "short";
    case WakeMode::kSkip:
      return "skip";
  }
  // Reached only for a value outside the four enumerators; having no default case lets the
  // compiler warn when a new mode has no name.
  return "?";
}

}  // namespace testing

// GoogleTest looks PrintTo up in the namespace of the printed type, so both overloads stand in kt
// rather than kt::testing.
inline void PrintTo(WakeMode mode, std::ostream* out) {
  *out << testing::WakeModeName(mode);
}
inline void PrintTo(const ModeUseCounts& uses, std::ostream* out) {
  *out << "long " << uses.long_uses << " short " << uses.short_uses << " skips " << uses.skips;
}

namespace testing {

inline constexpr WakeMode kEveryWakeMode[] = {WakeMode::kLocked, WakeMode::kLong, WakeMode::kShort,
                                              WakeMode::kSkip};

// A state the counters can be in.
struct Counters {
  ModeUseCounts uses;
  bool skip_used;
};
// Every one: long postponements 0 .. 1, short ones 0 .. 3, skips 0 .. 3, and whether a skip
// was granted since the last full rest.
inline std::vector<Counters> EveryCounterState() {
  // The nested loops give 2 * 4 * 4 * 2 = 64 states, each of them once.
  std::vector<Counters> states;
  for (std::int32_t long_uses = 0; long_uses <= 1; ++long_uses) {
    for (std::int32_t short_uses = 0; short_uses <= 3; ++short_uses) {
      for (std::int32_t skips = 0; skips <= 3; ++skips) {
        for (bool skip_used : {false, true}) {
          states.push_back({{long_uses, short_uses, skips}, skip_used});
        }
      }
    }
  }
  return states;
}
inline std::string Describe(WakeMode mode, const Counters& c) {
  return std::string("mode ") + WakeModeName(mode) + " uses " + std::to_string(c.uses.long_uses) +
         "," + std::to_string(c.uses.short_uses) + "," + std::to_string(c.uses.skips) +
         (c.skip_used ? " skip used" : "");
}

}  // namespace testing
}  // namespace kt
