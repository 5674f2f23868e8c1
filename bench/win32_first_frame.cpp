// Times, for the Windows program's real object graph (run under Wine), how long it takes from
// the start of the tick that begins a rest to the end of the rest screen's first paint (the
// copy from the paint buffer to the window, flushed). The settings are those of the user's
// registry, so store short lengths there first.
//
// wine kt_bench_first_frame.exe RESTS: prints one line per rest and ends after that many.

#include "platform/win32/windows_headers.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>

#include "app/application.h"
#include "assets/builtin_pictures.h"
#include "core/registry_product_settings.h"
#include "platform/win32/dispatch_gate.h"
#include "platform/win32/display_scale.h"
#include "platform/win32/dpi_functions.h"
#include "platform/win32/form_window.h"
#include "platform/win32/gdi_fonts.h"
#include "platform/win32/gdi_text_measurer.h"
#include "platform/win32/gdiplus_image_api.h"
#include "platform/win32/gdiplus_session.h"
#include "platform/win32/win32_session_api.h"
#include "platform/win32/win32_timer_api.h"
#include "platform/win32/win32_window_system.h"
#include "platform/win32/win_registry.h"
#include "settings/mdl_registry.h"

namespace {

double NowMs() {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER now{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::span<const std::uint8_t> BuiltinPng(std::string_view name) {
  const kt::assets::BuiltinPicture* picture = kt::assets::FindBuiltinPicture(name);
  return picture != nullptr ? picture->png : std::span<const std::uint8_t>();
}

// Timers whose callbacks note when they start: the show, and with it the first paint
// (UpdateWindow paints at once), comes inside the tick that begins the rest.
class TimingTimers : public kt::win32::Win32TimerApi {
 public:
  using Win32TimerApi::Win32TimerApi;
  double tick_started_ms = -1;

  std::unique_ptr<kt::Timer> StartPeriodic(int interval_ms,
                                           std::function<void()> on_tick) override {
    return Win32TimerApi::StartPeriodic(interval_ms, Wrap(std::move(on_tick)));
  }
  std::unique_ptr<kt::Timer> StartOneShot(std::int64_t delay_ms,
                                          std::function<void()> on_fire) override {
    return Win32TimerApi::StartOneShot(delay_ms, Wrap(std::move(on_fire)));
  }

 private:
  std::function<void()> Wrap(std::function<void()> callback) {
    return [this, callback = std::move(callback)] {
      tick_started_ms = NowMs();
      callback();
    };
  }
};

// The main form's window procedure, wrapped to time the first paint after each show.
struct FrameWatch {
  WNDPROC original = nullptr;
  TimingTimers* timers = nullptr;
  bool reported = false;  // this showing's first frame
  int measured = 0;
  int rests = 0;
};
FrameWatch watch;

LRESULT CALLBACK TimedWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const LRESULT result = CallWindowProcW(watch.original, window, message, wparam, lparam);
  if (message == WM_SHOWWINDOW && wparam == FALSE) {
    watch.reported = false;
  }
  if (message == WM_PAINT && IsWindowVisible(window) && !watch.reported) {
    GdiFlush();
    watch.reported = true;
    std::printf("rest %d: first frame %.1f ms after the tick began\n", watch.measured + 1,
                NowMs() - watch.timers->tick_started_ms);
    std::fflush(stdout);
    if (++watch.measured == watch.rests) {
      PostQuitMessage(0);
    }
  }
  return result;
}

BOOL CALLBACK WatchForm(HWND window, LPARAM /*unused*/) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (watch.original == nullptr &&
      std::wstring_view(name) == kt::win32::Win32FormWindow::kClassName) {
    watch.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TimedWindowProc)));
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  watch.rests = argc > 1 ? _wtoi(argv[1]) : 3;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  kt::win32::MakeProcessDpiAware();
  kt::win32::GdiplusSession gdiplus;
  kt::win32::DispatchGate gate;
  const kt::win32::DisplayScale scale(kt::win32::PrimaryMonitorDpi());
  kt::win32::GdiFonts fonts(scale);
  kt::win32::GdiTextMeasurer measurer(fonts);
  kt::win32::GdiplusImageApi images(BuiltinPng, scale);
  kt::win32::Win32WindowSystem windows(instance, 0, images, fonts, gate);
  windows.KeepPicturesOnlyWhileShown(images);
  TimingTimers timers(instance, gate);
  watch.timers = &timers;
  kt::win32::Win32SessionApi session;
  kt::win32::WinRegistry registry;
  kt::mdlRegistry store(registry);
  kt::RegistryProductSettings settings(store);
  {
    kt::Application app({windows, measurer, images, timers, session, settings, nullptr},
                        [] { PostQuitMessage(0); });
    // The main form is the only form window of the thread so far.
    EnumThreadWindows(GetCurrentThreadId(), WatchForm, 0);
    if (watch.original == nullptr) {
      std::fputs("no form window\n", stderr);
      return 1;
    }
    gate.Run([&app] { app.Load(); });
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}
