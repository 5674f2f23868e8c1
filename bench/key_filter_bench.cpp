// The cost of what runs for every key of the desktop: the keyboard filter's decision alone,
// the hook module's answer (which also looks at the main form), and the Linux adapter's
// part after Xlib has read the event (the translation into a hook record, then the answer).

#include <benchmark/benchmark.h>

#include <array>

#include "core/mdl_hook.h"
#include "fakes/app_harness.h"
#include "platform/linux/x11/raw_key_translator.h"

namespace {

// A typing pattern: letters pressed and released, a Shift, and Alt with "+".
constexpr std::array<kt::KeyEventRecord, 8> kKeys = {{
    {0x41, 0, 0, 0, 0},
    {0x41, 0, kt::kKeyFlagRelease, 0, 0},
    {0xA0, 0, 0, 0, 0},
    {0x42, 0, 0, 0, 0},
    {0x42, 0, kt::kKeyFlagRelease, 0, 0},
    {0xA0, 0, kt::kKeyFlagRelease, 0, 0},
    {kt::kVkAdd, 0, kt::kKeyFlagAltDown, 0, 0},
    {kt::kVkAdd, 0, kt::kKeyFlagAltDown | kt::kKeyFlagRelease, 0, 0},
}};

void BM_FilterKeyEvent(benchmark::State& state) {
  kt::KeyFilter filter;
  const bool rest = state.range(0) != 0;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filter.FilterKeyEvent(kKeys[i], rest));
    i = (i + 1) % kKeys.size();
  }
}
BENCHMARK(BM_FilterKeyEvent)->ArgName("rest")->Arg(0)->Arg(1);

// The program over fakes, during work (form hidden) or during a rest (form up, no panel).
struct Program {
  explicit Program(bool rest) {
    harness.settings.Set("BusyExpired", 60);
    harness.Start();
    harness.core().ShowPanel = [](bool) {};
    if (rest) {
      harness.core().EaseShow();
    }
  }
  kt::fakes::AppHarness harness;
};

// mdlHook's answer through the keyboard port, as both adapters call it.
void BM_HookAnswer(benchmark::State& state) {
  Program program(state.range(0) != 0);
  kt::fakes::RecordingKeyboardHookApi& keys = program.harness.hook;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(keys.Key(kKeys[i].vk_code, kKeys[i].flags));
    i = (i + 1) % kKeys.size();
  }
}
BENCHMARK(BM_HookAnswer)->ArgName("rest")->Arg(0)->Arg(1);

// The Linux adapter per raw event: key code to record, then the hook's answer.
void BM_LinuxAdapterPath(benchmark::State& state) {
  Program program(state.range(0) != 0);
  kt::gtk::RawKeyTranslator translator;
  translator.Rebuild([](unsigned int keycode) -> unsigned long {
    // Letters on a few key codes, Alt and keypad plus where Xvfb has them.
    if (keycode == 64) {
      return 0xffe9;  // Alt_L
    }
    if (keycode == 86) {
      return 0xffab;  // KP_Add
    }
    return keycode >= 38 && keycode < 64 ? 'a' + (keycode - 38) % 26 : 0;
  });
  constexpr std::array<std::pair<unsigned int, bool>, 6> kRaw = {
      {{38, false}, {38, true}, {64, false}, {86, false}, {86, true}, {64, true}}};
  std::size_t i = 0;
  for (auto _ : state) {
    const kt::KeyEventRecord record = translator.Translate(kRaw[i].first, kRaw[i].second, 0);
    benchmark::DoNotOptimize(program.harness.hook.Key(record.vk_code, record.flags));
    i = (i + 1) % kRaw.size();
  }
}
BENCHMARK(BM_LinuxAdapterPath)->ArgName("rest")->Arg(0)->Arg(1);

}  // namespace
