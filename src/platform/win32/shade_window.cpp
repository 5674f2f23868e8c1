#include "platform/win32/shade_window.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KorvelTavioShade";

LRESULT CALLBACK ShadeProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DPICHANGED:
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

bool EnsureClassRegistered(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, kClassName, &existing)) {
    return true;
  }
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = ShadeProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.lpszClassName = kClassName;
  return RegisterClassExW(&window_class) != 0;
}

}  // namespace

Win32ShadeWindow::Win32ShadeWindow(HINSTANCE instance,
                                   const MonitorArea& area,
                                   std::uint8_t alpha) {
  if (!EnsureClassRegistered(instance)) {
    return;
  }
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE,
                          kClassName, L"", WS_POPUP, area.left, area.top, area.width, area.height,
                          nullptr, nullptr, instance, nullptr);
  if (hwnd_ == nullptr) {
    return;
  }
  SetLayeredWindowAttributes(hwnd_, 0, alpha, LWA_ALPHA);
  SetWindowPos(hwnd_, HWND_TOPMOST, area.left, area.top, area.width, area.height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

Win32ShadeWindow::~Win32ShadeWindow() {
  if (hwnd_ != nullptr) {
    DestroyWindow(hwnd_);
  }
}

}  // namespace kt::win32
