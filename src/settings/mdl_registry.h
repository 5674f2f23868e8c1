#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/registry_api.h"

namespace kt {

// The settings store: typed access to single named values, addressed by a root ("HKCU" and
// the other registry roots, or the path of an existing INI file), a key path, a value name
// and a kind letter ("S" text, "D" number, "B" Boolean; either letter case). It keeps no
// state: every call opens what it needs, does one thing, closes it and returns a status
// (0 done, 99 unrecognised root or nothing attempted, otherwise the system's error code,
// such as 2 for a missing key or value). It never throws and never shows anything.
// Called on the user-interface thread only.
class mdlRegistry {
 public:
  explicit mdlRegistry(RegistryApi& registry);

  // `value` is set to `default_value` first, so it holds the default whenever the read fails.
  int32_t ReadSetting(std::string_view root,
                      std::string_view key_path,
                      std::string_view value_name,
                      std::string_view kind,
                      int32_t default_value,
                      int32_t& value) const;
  int32_t ReadSetting(std::string_view root,
                      std::string_view key_path,
                      std::string_view value_name,
                      std::string_view kind,
                      std::string_view default_value,
                      std::string& value) const;
  int32_t ReadSetting(std::string_view root,
                      std::string_view key_path,
                      std::string_view value_name,
                      std::string_view kind,
                      bool default_value,
                      bool& value) const;

  // Creates the key path when needed. A value that cannot be stored as its kind (a "D"
  // number outside 16 bits once rounded, text that is not UTF-8, or for an INI file any kind
  // but "S" and text with a line break) gives 99 with nothing created or changed.
  int32_t WriteSetting(std::string_view root,
                       std::string_view key_path,
                       std::string_view value_name,
                       std::string_view kind,
                       double value) const;
  int32_t WriteSetting(std::string_view root,
                       std::string_view key_path,
                       std::string_view value_name,
                       std::string_view kind,
                       std::string_view value) const;
  int32_t WriteSetting(std::string_view root,
                       std::string_view key_path,
                       std::string_view value_name,
                       std::string_view kind,
                       bool value) const;

  // Both return 0 also when there was nothing to delete. An empty subkey name gives 99: the
  // registry would take it for the key itself.
  int32_t DeleteSettingValue(std::string_view root,
                             std::string_view key_path,
                             std::string_view value_name) const;
  int32_t DeleteSettingKey(std::string_view root,
                           std::string_view key_path,
                           std::string_view sub_key_name) const;

  // The common first step of every operation: the registry root for an abbreviation (any
  // letter case), kIniFile for the path of an existing file, kUnrecognised otherwise.
  RootKey RootKeyHandle(std::string_view root) const;

 private:
  // What a read produced or a write was given, before it meets the caller's type or kind.
  using Value = std::variant<int32_t, std::string, bool>;
  using Input = std::variant<double, std::string_view, bool>;

  int32_t Read(std::string_view root,
               std::string_view key_path,
               std::string_view value_name,
               std::string_view kind,
               Value& value) const;
  int32_t Write(std::string_view root,
                std::string_view key_path,
                std::string_view value_name,
                std::string_view kind,
                const Input& value) const;

  RegistryApi& registry_;
};

}  // namespace kt
