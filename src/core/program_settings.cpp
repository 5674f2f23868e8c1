#include "core/program_settings.h"

#include <algorithm>

#include "core/product_settings.h"

namespace kt {

std::int32_t ReadSetting(ProductSettings& settings, const NumberSetting& setting) {
  std::int32_t value = 0;
  settings.ReadNumber(setting.name, setting.missing, value);
  const SettingRange& range = setting.range;
  if (value >= range.low && value <= range.high) {
    return value;
  }
  switch (setting.out_of_range.rule) {
    case OutOfRange::kStandard:
      return setting.out_of_range.standard;
    case OutOfRange::kClamped:
      break;
  }
  return std::clamp(value, range.low, range.high);
}

std::string ReadSetting(ProductSettings& settings, const TextSetting& setting) {
  std::string value;
  settings.ReadText(setting.name, setting.missing, value);
  return value;
}

void WriteSetting(ProductSettings& settings, const NumberSetting& setting, std::int32_t value) {
  settings.WriteNumber(setting.name, value);
}

void WriteSetting(ProductSettings& settings, const TextSetting& setting, std::string_view value) {
  settings.WriteText(setting.name, value);
}

}  // namespace kt
