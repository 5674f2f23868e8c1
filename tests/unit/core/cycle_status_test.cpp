// What --status prints for each state of the cycle, and the number a window message carries.

#include "core/cycle_status.h"

#include <gtest/gtest.h>

#include <string>

namespace kt {
namespace {

TEST(CycleStatusTest, ClockTextCountsMinutesThenHours) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00"},    {1, "00:01"},      {59, "00:59"},     {60, "01:00"},       {754, "12:34"},
      {3599, "59:59"}, {3600, "1:00:00"}, {3661, "1:01:01"}, {36000, "10:00:00"}, {-5, "00:00"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(ClockText(seconds), text) << seconds;
  }
}

TEST(CycleStatusTest, WholeSecondsCountABegunSecond) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 0}, {-3, 0}, {1, 1}, {9, 1}, {10, 1}, {11, 2}, {300, 30}, {301, 31},
  };
  for (const auto& [ticks, seconds] : cases) {
    EXPECT_EQ(WholeSecondsOf(ticks), seconds) << ticks;
  }
}

TEST(CycleStatusTest, LineAndJsonForEachState) {
  const struct {
    CycleStatus status;
    const char* line;
    const char* json;
  } cases[] = {
      {{StatusKind::kWork, 754},
       "work 12:34\n",
       R"({"text": "12:34", "tooltip": "12:34 后休息", "class": "work"})"
       "\n"},
      {{StatusKind::kWork, 4000},
       "work 1:06:40\n",
       R"({"text": "1:06:40", "tooltip": "1:06:40 后休息", "class": "work"})"
       "\n"},
      {{StatusKind::kRest, 80},
       "rest 01:20\n",
       R"({"text": "01:20", "tooltip": "休息中，还剩 01:20", "class": "rest"})"
       "\n"},
      {{StatusKind::kAway, 0},
       "away\n",
       R"({"text": "离开", "tooltip": "您不在，离开的时间算作休息", "class": "away"})"
       "\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StatusLine(c.status), c.line);
    EXPECT_EQ(StatusJson(c.status), c.json);
  }
}

TEST(CycleStatusTest, TheNumberCarriesEveryStatusAndIsNeverZero) {
  const CycleStatus cases[] = {
      {StatusKind::kWork, 0},   {StatusKind::kWork, 2700}, {StatusKind::kRest, 1},
      {StatusKind::kRest, 600}, {StatusKind::kAway, 0},    {StatusKind::kWork, 1 << 20},
  };
  for (const CycleStatus& status : cases) {
    const std::int64_t code = EncodeStatus(status);
    EXPECT_GT(code, 0);
    EXPECT_EQ(DecodeStatus(code), status) << code;
  }
  // 0 is a window message's "no answer"; the fourth kind is none of the program's.
  EXPECT_FALSE(DecodeStatus(0));
  EXPECT_FALSE(DecodeStatus(-7));
  EXPECT_FALSE(DecodeStatus((5 << 2) | 0));
}

}  // namespace
}  // namespace kt
