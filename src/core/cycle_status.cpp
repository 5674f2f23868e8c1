#include "core/cycle_status.h"

#include <cstdio>

#include "core/ticks.h"
#include "platform/text_catalogue.h"

namespace kt {

namespace {

// The kinds take the low two bits of a code, the seconds the bits above; the kind's value
// plus one keeps every code above 0.
constexpr std::int64_t kKindBits = 2;
constexpr std::int64_t kKindMask = (1 << kKindBits) - 1;

std::string Tooltip(const CycleStatus& status) {
  switch (status.kind) {
    case StatusKind::kWork:
      return FillIn(Tr("%s 后休息"), "%s", ClockText(status.seconds_left));
    case StatusKind::kRest:
      return FillIn(Tr("休息中，还剩 %s"), "%s", ClockText(status.seconds_left));
    case StatusKind::kAway:
      return Tr("您不在，离开的时间算作休息");
  }
  return "";
}

std::string ClassName(StatusKind kind) {
  switch (kind) {
    case StatusKind::kWork:
      return "work";
    case StatusKind::kRest:
      return "rest";
    case StatusKind::kAway:
      return "away";
  }
  return "";
}

}  // namespace

std::int64_t WholeSecondsOf(std::int64_t ticks) {
  if (ticks <= 0) {
    return 0;
  }
  return (ticks + kTicksPerSecond - 1) / kTicksPerSecond;
}

std::string ClockText(std::int64_t seconds) {
  if (seconds < 0) {
    seconds = 0;
  }
  const long long hours = seconds / 3600;
  const long long minutes = seconds / 60 % 60;
  const long long rest = seconds % 60;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, rest);
  }
  return text;
}

std::string StatusLine(const CycleStatus& status) {
  if (status.kind == StatusKind::kAway) {
    return "away\n";
  }
  return ClassName(status.kind) + " " + ClockText(status.seconds_left) + "\n";
}

std::string StatusJson(const CycleStatus& status) {
  // Every text put in is the program's own and holds no quote, backslash or control
  // character, so none needs escaping.
  const std::string text =
      status.kind == StatusKind::kAway ? Tr("离开") : ClockText(status.seconds_left);
  return R"({"text": ")" + text + R"(", "tooltip": ")" + Tooltip(status) + R"(", "class": ")" +
         ClassName(status.kind) + "\"}\n";
}

std::int64_t EncodeStatus(const CycleStatus& status) {
  const std::int64_t seconds = status.seconds_left < 0 ? 0 : status.seconds_left;
  return (seconds << kKindBits) | (static_cast<std::int64_t>(status.kind) + 1);
}

std::optional<CycleStatus> DecodeStatus(std::int64_t code) {
  if (code <= 0) {
    return std::nullopt;
  }
  const std::int64_t kind = (code & kKindMask) - 1;
  if (kind < 0 || kind > static_cast<std::int64_t>(StatusKind::kAway)) {
    return std::nullopt;
  }
  return CycleStatus{static_cast<StatusKind>(kind), code >> kKindBits};
}

}  // namespace kt
