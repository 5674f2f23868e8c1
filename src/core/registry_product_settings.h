#pragma once

#include "core/product_settings.h"

namespace kt {

class mdlRegistry;

// The program's own values, kept by the settings store under the product key.
class RegistryProductSettings : public ProductSettings {
 public:
  explicit RegistryProductSettings(const mdlRegistry& store) : store_(store) {}

  std::int32_t ReadNumber(std::string_view name,
                          std::int32_t default_value,
                          std::int32_t& value) override;
  std::int32_t ReadText(std::string_view name,
                        std::string_view default_value,
                        std::string& value) override;
  std::int32_t WriteNumber(std::string_view name, double value) override;
  std::int32_t WriteText(std::string_view name, std::string_view value) override;

 private:
  const mdlRegistry& store_;
};

}  // namespace kt
