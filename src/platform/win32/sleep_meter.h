#pragma once

#include <cstdint>

namespace kt::win32 {

// The time the machine slept, from two clocks read together: one that counts sleep and
// hibernation (GetTickCount64) and one that does not (the unbiased interrupt time, the timers'
// clock). Their gap grows by exactly the time asleep, so a reading needs no message at the
// sleep's start, and a second wake message for the same sleep measures nothing.
class SleepMeter {
 public:
  // A growth shorter than this is the step of the coarser clock (about 16 ms), not sleep.
  static constexpr std::int64_t kShortestSleepMs = 1000;

  // Takes the gap now as the start.
  void Start(std::int64_t with_sleep_ms, std::int64_t without_sleep_ms);
  // The sleep since the last reading (0 when none), and the gap now as the next start.
  std::int64_t SleptSinceLast(std::int64_t with_sleep_ms, std::int64_t without_sleep_ms);

 private:
  std::int64_t gap_ms_ = 0;
};

// Milliseconds from `then` to `now` on a 32-bit millisecond clock that wraps every 49.7 days
// (GetTickCount, GetLastInputInfo).
std::int64_t MillisecondsSince(std::uint32_t then, std::uint32_t now);

}  // namespace kt::win32
