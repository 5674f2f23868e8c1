#include "platform/win32/dpi_functions.h"

#include <shellscalingapi.h>

namespace kt::win32 {

namespace {

using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

// Each is looked up once; the answer does not change while the process runs.
template <typename Function>
Function Find(const char* name) {
  // A FARPROC is a generic function pointer; the cast gives it the function's real type.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(LookUpNewerDpiFunction(name)));
}

}  // namespace

void MakeProcessDpiAware() {
  static const auto set_context =
      Find<SetProcessDpiAwarenessContextFunction>("SetProcessDpiAwarenessContext");
  if (set_context != nullptr && set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
    return;
  }
  // Refused also when the manifest has set the awareness already, which is what it asks for.
  SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE);
}

int SystemDpi() {
  static const auto get_dpi = Find<GetDpiForSystemFunction>("GetDpiForSystem");
  if (get_dpi != nullptr) {
    if (const UINT dpi = get_dpi(); dpi > 0) {
      return static_cast<int>(dpi);
    }
  }
  int dpi = 0;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int SystemMetricForDpi(int metric, int dpi) {
  static const auto get_metric = Find<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (get_metric != nullptr) {
    return get_metric(metric, static_cast<UINT>(dpi));
  }
  // A DPI-aware process gets the metrics at the system's DPI.
  return MulDiv(GetSystemMetrics(metric), dpi, SystemDpi());
}

}  // namespace kt::win32
