/*
 * Passes each call to the settings store with the product's root and key filled in and the kind
 * letter fixed by the method. The store's status goes back to the caller unchanged.
 */
#include "core/registry_product_settings.h"

#include "core/product.h"
#include "settings/mdl_registry.h"

namespace kt {

std::int32_t RegistryProductSettings::ReadNumber(std::string_view name,
                                                 std::int32_t default_value,
                                                 std::int32_t& value) {
  // The default goes along, so falling back to it after a failed read is left to the store.
  return store_.ReadSetting(kSettingsRoot, kSettingsKey, name, "D", default_value, value);
}

std::int32_t RegistryProductSettings::ReadText(std::string_view name,
                                               std::string_view default_value,
                                               std::string& value) {
  return store_.ReadSetting(kSettingsRoot, kSettingsKey, name, "S", default_value, value);
}

std::int32_t RegistryProductSettings::WriteNumber(std::string_view name, double value) {
  // The value stays a double; it is neither rounded nor range-checked here.
  return store_.WriteSetting(kSettingsRoot, kSettingsKey, name, "D", value);
}

std::int32_t RegistryProductSettings::WriteText(std::string_view name, std::string_view value) {
  return store_.WriteSetting(kSettingsRoot, kSettingsKey, name, "S", value);
}

}  // namespace kt
