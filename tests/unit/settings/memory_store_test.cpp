/*
 * Instantiates the shared SettingsStoreContract table over an in-memory registry, then adds three
 * checks outside that table. The fixture makes a MemoryBackend for each test, so no case sees
 * another's keys. The remaining tests use the fake's count of open keys, a text that is not UTF-8,
 * and the number rounding called directly.
 */
#include <gtest/gtest.h>

#include "fakes/memory_registry.h"
#include "settings/mdl_registry.h"
#include "settings/setting_kind.h"
#include "settings/settings_backend.h"

namespace kt {
namespace {

class MemoryBackend : public SettingsBackend {
 public:
  RegistryApi& Registry() override { return registry_; }
  std::string TestKey() const override { return key_; }
  std::string MakeIniFile(std::string_view name) override {
    std::string path = "memory:/" + std::string(name);
    registry_.AddIniFile(path);
    return path;
  }
  // Zeros for every root, so the contract test skips none here and expects each text to read back.
  std::optional<RootOutcome> OtherRoot(std::string_view /*abbreviation*/) const override {
    return RootOutcome{0, 0};
  }

 private:
  MemoryRegistry registry_;
  // Drawn once per backend, so repeated TestKey() calls within a test agree.
  std::string key_ = RandomTestKey();
};

INSTANTIATE_TEST_SUITE_P(Memory,
                         SettingsStoreContract,
                         testing::Values(BackendParam{
                             "Memory",
                             [] { return std::unique_ptr<SettingsBackend>(new MemoryBackend); }}),
                         BackendName());

// Statuses are ignored on purpose: successes, a refused number and missing values must all leave
// the count at zero.
TEST(SettingsStore, LeavesNoKeyOpenWhateverTheOutcome) {
  MemoryRegistry registry;
  mdlRegistry store(registry);
  std::string text;
  int32_t number = 0;
  store.WriteSetting("HKCU", "A", "S", "S", std::string_view("x"));
  store.WriteSetting("HKCU", "A", "D", "D", 40000.0);
  store.ReadSetting("HKCU", "A", "S", "D", int32_t{0}, number);
  store.ReadSetting("HKCU", "A", "S", "S", std::string_view(), text);
  store.ReadSetting("HKCU", "A", "Missing", "S", std::string_view(), text);
  store.DeleteSettingValue("HKCU", "A", "Missing");
  store.DeleteSettingKey("HKCU", "", "A");
  EXPECT_EQ(registry.OpenKeyCount(), 0u);
}

TEST(SettingsStore, TextThatIsNotUtf8IsNotWritten) {
  MemoryRegistry registry;
  mdlRegistry store(registry);
  // 0xC3 starts a two-byte sequence, but "(" cannot continue it.
  EXPECT_EQ(store.WriteSetting("HKCU", "A", "V", "S", std::string_view("\xC3(")), 99);
  std::string text;
  EXPECT_EQ(store.ReadSetting("HKCU", "A", "V", "S", std::string_view("d"), text), 2)
      << "the key was not even created";
}

TEST(SettingNumber, RoundsHalvesToEvenWithinSixteenBits) {
  struct Case {
    double value = 0;
    std::optional<int16_t> expected;
  };
  // The range applies after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5
  // goes to 32768 and gives nullopt.
  const Case kCases[] = {{0.5, 0},          {1.5, 2},      {-0.5, 0},          {-1.5, -2},
                         {2.4999, 2},       {2.5001, 3},   {-32768.5, -32768}, {-32768.51, {}},
                         {32767.49, 32767}, {32767.5, {}}, {40000, {}},        {1e300, {}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToSettingNumber(c.value), c.expected);
  }
}

}  // namespace
}  // namespace kt
