/*
 * Stands in for stored program settings with one map that holds numbers and texts under the same
 * names. Reads copy the default out first and then look for a value of the matching type, while
 * writes replace whatever the name held and append to a log. A test seeds values with Set, runs
 * the code under test, and then inspects the write log and the read counts.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/product_settings.h"

namespace kt::fakes {

// The program's own values in memory, with a log of every write ("BusyExpired=2700").
class MemoryProductSettings : public ProductSettings {
 public:
  static constexpr std::int32_t kNotFound = 2;

  std::int32_t ReadNumber(std::string_view name,
                          std::int32_t default_value,
                          std::int32_t& value) override {
    // The default goes out even when the status is kNotFound, so a caller that ignores the status
    // still has a usable number.
    value = default_value;
    // Counted before the lookup, so failed reads count too; ReadText shares the same counter for a
    // name.
    ++reads_[std::string(name)];
    const auto it = values_.find(std::string(name));
    // A name that holds text counts as missing here, since numbers and texts are not converted
    // into each other.
    if (it == values_.end() || !std::holds_alternative<std::int32_t>(it->second)) {
      return kNotFound;
    }
    value = std::get<std::int32_t>(it->second);
    return 0;
  }
  std::int32_t ReadText(std::string_view name,
                        std::string_view default_value,
                        std::string& value) override {
    value = default_value;
    ++reads_[std::string(name)];
    const auto it = values_.find(std::string(name));
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
      return kNotFound;
    }
    value = std::get<std::string>(it->second);
    return 0;
  }
  std::int32_t WriteNumber(std::string_view name, double value) override {
    // Rounds to the nearest whole number, halves away from zero: 2.5 is stored and logged as 3,
    // -2.5 as -3.
    const auto number = static_cast<std::int32_t>(std::lround(value));
    values_[std::string(name)] = number;
    writes_.push_back(std::string(name) + "=" + std::to_string(number));
    return 0;
  }
  std::int32_t WriteText(std::string_view name, std::string_view value) override {
    values_[std::string(name)] = std::string(value);
    writes_.push_back(std::string(name) + "=" + std::string(value));
    return 0;
  }

  // Seeds a value without logging it, so writes() shows only what went through WriteNumber and
  // WriteText.
  void Set(std::string name, std::int32_t value) { values_[std::move(name)] = value; }
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  const std::vector<std::string>& writes() const { return writes_; }
  int reads(const std::string& name) const {
    const auto it = reads_.find(name);
    return it == reads_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::variant<std::int32_t, std::string>> values_;
  std::vector<std::string> writes_;
  std::map<std::string, int> reads_;
};

}  // namespace kt::fakes
