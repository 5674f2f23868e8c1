/*
 * Measures sleep as the growth of the gap between two clocks; Start must set the first gap.
 */
#include "platform/win32/sleep_meter.h"

namespace kt::win32 {

void SleepMeter::Start(std::int64_t with_sleep_ms, std::int64_t without_sleep_ms) {
  gap_ms_ = with_sleep_ms - without_sleep_ms;
}

std::int64_t SleepMeter::SleptSinceLast(std::int64_t with_sleep_ms, std::int64_t without_sleep_ms) {
  const std::int64_t gap = with_sleep_ms - without_sleep_ms;
  const std::int64_t grown = gap - gap_ms_;
  // Stored even when the growth is too short to report, so small steps never add up to a sleep.
  gap_ms_ = gap;
  return grown >= kShortestSleepMs ? grown : 0;
}

std::int64_t MillisecondsSince(std::uint32_t then, std::uint32_t now) {
  // Unsigned subtraction wraps as the clock does.
  return static_cast<std::int64_t>(static_cast<std::uint32_t>(now - then));
}

}  // namespace kt::win32
