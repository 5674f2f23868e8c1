// What reading the settings costs as the hive grows: parsing its text (which must grow in
// step with the number of values, not with its square), and a read through the store when
// the file has not changed since the last one (no parse at all).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/linux/settings_file/hive_registry.h"
#include "platform/linux/settings_file/reg_text_format.h"
#include "settings/mdl_registry.h"

namespace {

constexpr std::string_view kKey = "Software\\Korvel Software\\Korvel-Tavio";

std::string HiveText(std::int64_t values) {
  std::string text(kt::gtk::kRegHeader);
  text += "\r\n\r\n[HKEY_CURRENT_USER\\";
  text += kKey;
  text += "]\r\n";
  for (std::int64_t i = 0; i < values; ++i) {
    text += "\"Value" + std::to_string(i) + "\"=\"text " + std::to_string(i) + "\"\r\n";
  }
  return text;
}

void BM_ParseRegText(benchmark::State& state) {
  const std::string text = HiveText(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(kt::gtk::ParseRegText(text, "HKEY_CURRENT_USER"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseRegText)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// ReadSetting of one value from a hive of 100000 values that does not change between reads.
void BM_ReadSettingOfAnUnchangedHive(benchmark::State& state) {
  char pattern[] = "/tmp/kt-hive-bench.XXXXXX";
  const std::string folder = mkdtemp(pattern);
  std::filesystem::create_directories(folder + "/korvel-tavio");
  std::ofstream(folder + "/korvel-tavio/hkcu.reg") << HiveText(100000);
  kt::gtk::HiveRegistry registry(folder);
  kt::mdlRegistry store(registry);
  for (auto _ : state) {
    std::string text;
    benchmark::DoNotOptimize(
        store.ReadSetting("HKCU", kKey, "Value99999", "S", std::string_view(), text));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadSettingOfAnUnchangedHive);

}  // namespace
