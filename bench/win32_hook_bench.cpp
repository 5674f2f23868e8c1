// The Windows keyboard hook's work per key event, as the hook procedure does it: copying the
// system's record, reading Alt's key state where the record lacks it, and the hook module's
// answer over the program's main form. Prints nanoseconds per event (QueryPerformanceCounter;
// Google Benchmark is not built for MinGW here).

#include <windows.h>

#include <array>
#include <cstdio>

#include "app/application.h"
#include "core/mdl_hook.h"
#include "fakes/app_harness.h"
#include "platform/win32/win32_keyboard_hook.h"

namespace {

constexpr int kEvents = 1'000'000;

double NanosecondsPerEvent(LARGE_INTEGER start, LARGE_INTEGER end, int events) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e9 /
         static_cast<double>(frequency.QuadPart) / events;
}

constexpr std::array<DWORD, 4> kVks = {0x41, 0x41, VK_ADD, VK_ADD};
constexpr std::array<DWORD, 4> kFlags = {0, LLKHF_UP, LLKHF_ALTDOWN, LLKHF_ALTDOWN | LLKHF_UP};

}  // namespace

int wmain() {
  kt::KeyFilter filter;
  volatile bool sink = false;
  LARGE_INTEGER start;
  LARGE_INTEGER end;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < kEvents; ++i) {
    kt::KeyEventRecord record;
    record.vk_code = kVks[static_cast<std::size_t>(i) % 4];
    record.flags = kFlags[static_cast<std::size_t>(i) % 4];
    sink = filter.FilterKeyEvent(record, false).swallow;
  }
  QueryPerformanceCounter(&end);
  std::printf("FilterKeyEvent: %.1f ns per event\n", NanosecondsPerEvent(start, end, kEvents));

  for (const bool rest : {false, true}) {
    kt::fakes::AppHarness h;
    kt::win32::DispatchGate gate;
    kt::win32::Win32KeyboardHook hook(GetModuleHandleW(nullptr), gate);
    h.settings.Set("BusyExpired", 60);
    kt::Application app({h.windows, h.measurer, h.images, h.timers, h.session, h.settings, &hook},
                        [] {});
    app.Load();
    app.core().ShowPanel = [](bool) {};
    if (rest) {
      app.core().EaseShow();
    }
    KBDLLHOOKSTRUCT record{};
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kEvents; ++i) {
      record.vkCode = kVks[static_cast<std::size_t>(i) % 2];  // no panel openings posted
      record.flags = kFlags[static_cast<std::size_t>(i) % 2];
      sink = hook.HandleRecord(record);
    }
    QueryPerformanceCounter(&end);
    std::printf("hook procedure's work (%s): %.1f ns per event\n", rest ? "rest" : "work",
                NanosecondsPerEvent(start, end, kEvents));
  }
  // The stores into the volatile sink keep the work; this read only marks it used.
  static_cast<void>(sink);
  return 0;
}
