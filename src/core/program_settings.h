#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ticks.h"

namespace kt {

class ProductSettings;

// What a stored value's number counts.
enum class SettingUnit { kSeconds, kMinutes, kOnOff };

// The numbers a value accepts, both ends included, and what they count.
struct SettingRange {
  SettingUnit unit;
  std::int32_t low;
  std::int32_t high;
};
constexpr SettingRange Seconds(std::int32_t low, std::int32_t high) {
  return {SettingUnit::kSeconds, low, high};
}
constexpr SettingRange Minutes(std::int32_t low, std::int32_t high) {
  return {SettingUnit::kMinutes, low, high};
}
// A switch: 0 off, 1 on.
inline constexpr SettingRange kOnOff{SettingUnit::kOnOff, 0, 1};

// How a stored number outside its range is read. Either way nothing is written back: the
// stored value stays as it is until the panel stores a new one.
enum class OutOfRange {
  kStandard,  // a standard value stands in
  kClamped,   // the nearer end of the range stands in
};
struct OutOfRangeRule {
  OutOfRange rule;
  std::int32_t standard;  // for OutOfRange::kStandard
};
constexpr OutOfRangeRule Standard(std::int32_t standard) {
  return {OutOfRange::kStandard, standard};
}
inline constexpr OutOfRangeRule kClamped{OutOfRange::kClamped, 0};

// A kind "D" value: a 32-bit registry number.
struct NumberSetting {
  std::string_view name;
  std::int32_t missing;  // what is read when nothing is stored, before the range applies
  SettingRange range;
  OutOfRangeRule out_of_range;
};

// A kind "S" value: text.
struct TextSetting {
  std::string_view name;
  std::string_view missing;  // what is read when nothing is stored
};

// The program's own values under the product key: their names and numbers are what earlier
// runs stored, so they never change. A new value is one line here.
// clang-format off
//                                            name             missing range             out of range
inline constexpr NumberSetting kBusyExpired{  "BusyExpired",   1,      Seconds(1, 5400), Standard(2700)};
inline constexpr NumberSetting kRestExpired{  "RestExpired",   10,     Seconds(10, 600), Standard(180)};
// A short postponement; a long one lasts three of them.
inline constexpr NumberSetting kDelayMinute{  "DelayMinute",   2,      Minutes(2, 5),    kClamped};
// Time away from the computer counts as rest.
inline constexpr NumberSetting kNaturalBreaks{"NaturalBreaks", 1,      kOnOff,           Standard(1)};
// How long before a rest its notice shows; 0: no notice.
inline constexpr NumberSetting kRestNotice{   "RestNotice",    30,     Seconds(0, 300),  Standard(30)};
// The wake code's three digits; AppEnter repairs a text that is no code.
inline constexpr TextSetting kWakeCode{"WakeCode", "021"};
// The custom pictures, their paths joined by "|".
inline constexpr TextSetting kTavioClips{"TavioClips", ""};
// The product's texts, written when the panel closes.
inline constexpr TextSetting kUpdated{"Updated", ""};
inline constexpr TextSetting kAuthor{"Author", ""};
inline constexpr TextSetting kWebsite{"Website", ""};
// clang-format on

// With nothing stored the first start runs the demonstration; a length out of range gives the
// standard one.
static_assert(kBusyExpired.missing == kDemoWorkSeconds && kRestExpired.missing == kDemoRestSeconds);
static_assert(kBusyExpired.out_of_range.standard == kStandardWorkSeconds);
static_assert(kRestExpired.out_of_range.standard == kStandardRestSeconds);

// The stored number, or `missing` when none is stored, brought into the accepted range as the
// setting says.
std::int32_t ReadSetting(ProductSettings& settings, const NumberSetting& setting);
// The stored text, or `missing` when none is stored.
std::string ReadSetting(ProductSettings& settings, const TextSetting& setting);
// A failed write is not reported: the value in force stays in force for this run.
void WriteSetting(ProductSettings& settings, const NumberSetting& setting, std::int32_t value);
void WriteSetting(ProductSettings& settings, const TextSetting& setting, std::string_view value);

}  // namespace kt
