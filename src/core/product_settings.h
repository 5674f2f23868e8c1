#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

// The program's own values under HKCU "Software\Korvel Software\Korvel-Tavio", as the core and
// the forms read and write them. Each call returns the settings store's status (0 done, else
// why not) and never throws; a read sets `value` to `default_value` first, so a failed read
// leaves the default.
class ProductSettings {
 public:
  virtual ~ProductSettings() = default;
  // Kind "D": a 32-bit registry number.
  virtual std::int32_t ReadNumber(std::string_view name,
                                  std::int32_t default_value,
                                  std::int32_t& value) = 0;
  // Kind "S": text.
  virtual std::int32_t ReadText(std::string_view name,
                                std::string_view default_value,
                                std::string& value) = 0;
  virtual std::int32_t WriteNumber(std::string_view name, double value) = 0;
  virtual std::int32_t WriteText(std::string_view name, std::string_view value) = 0;
};

}  // namespace kt
