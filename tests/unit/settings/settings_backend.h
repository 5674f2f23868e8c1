#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_api.h"

namespace kt {

// What one root other than HKCU does on a platform: the status of writing a text under the
// test key, then the status of reading it back.
struct RootOutcome {
  int32_t write_status = 0;
  int32_t read_status = 0;
};

// One registry behind the store, as the shared table of cases sees it: the in-memory fake,
// the hive files, or the real registry.
class SettingsBackend {
 public:
  virtual ~SettingsBackend() = default;
  virtual RegistryApi& Registry() = 0;
  // A key path that nobody else uses, under every root; everything under it is removed when
  // the backend is destroyed.
  virtual std::string TestKey() const = 0;
  // Creates an empty INI file and returns its path as the store takes it as a root.
  virtual std::string MakeIniFile(std::string_view name) = 0;
  // nullopt where the outcome depends on more than the platform (the account's rights).
  virtual std::optional<RootOutcome> OtherRoot(std::string_view abbreviation) const = 0;
};

struct BackendParam {
  std::string name;
  std::function<std::unique_ptr<SettingsBackend>()> make;
};

inline std::string PrintToString(const BackendParam& param) {
  return param.name;
}

// Names each instantiation after its backend.
struct BackendName {
  std::string operator()(const testing::TestParamInfo<BackendParam>& param_info) const {
    return param_info.param.name;
  }
};

// The fixture of the shared table; each platform instantiates it with its backends.
class SettingsStoreContract : public testing::TestWithParam<BackendParam> {
 protected:
  void SetUp() override { backend_ = GetParam().make(); }
  void TearDown() override { backend_.reset(); }

  std::unique_ptr<SettingsBackend> backend_;
};

// A key path of the form the tests use: "Software\Korvel Software\Korvel-Tavio-Tests\<random>".
std::string RandomTestKey();

}  // namespace kt
