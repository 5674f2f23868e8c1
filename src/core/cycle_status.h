#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kt {

// Where the cycle stands as a status bar shows it.
enum class StatusKind : std::int32_t { kWork = 0, kRest = 1, kAway = 2 };

// The cycle's state and the whole seconds left in it (up to the next rest during work, to
// the rest's end during a rest; 0 while the person is away).
struct CycleStatus {
  StatusKind kind = StatusKind::kWork;
  std::int64_t seconds_left = 0;
  bool operator==(const CycleStatus&) const = default;
};

// The seconds a count of ticks takes, a second begun counting whole, so that a status bar
// never shows 00:00 before the rest has come.
std::int64_t WholeSecondsOf(std::int64_t ticks);

// "mm:ss", or "h:mm:ss" from an hour on.
std::string ClockText(std::int64_t seconds);

// What `--status` prints: "work 12:34", "rest 01:20" or "away", and a line break.
std::string StatusLine(const CycleStatus& status);
// What `--status=json` prints: one JSON object with the fields of a status bar's custom
// module ("text", "tooltip", "class"), and a line break.
std::string StatusJson(const CycleStatus& status);

// The status as one number, for a channel that carries only a number (a window message's
// reply on Windows); never 0, which such a channel uses for "no answer".
std::int64_t EncodeStatus(const CycleStatus& status);
// The status a number from EncodeStatus stands for; none for a number it never gives.
std::optional<CycleStatus> DecodeStatus(std::int64_t code);

}  // namespace kt
