// Test tool for the Wine cases: a small window titled "kt-key-sink" that stands for the
// user's other program. It prints every character typed into it to its standard output, a
// line at a time (Return ends a line).

#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CHAR:
      if (wparam == L'\r') {
        std::fputc('\n', stdout);
      } else if (wparam >= 0x20 && wparam < 0x7F) {
        std::fputc(static_cast<int>(wparam), stdout);
      }
      std::fflush(stdout);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

int wmain() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = SinkProc;
  window_class.hInstance = instance;
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = L"KtKeySink";
  RegisterClassW(&window_class);
  const HWND window = CreateWindowExW(0, L"KtKeySink", L"kt-key-sink", WS_OVERLAPPEDWINDOW, 40, 40,
                                      320, 200, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
