#include "platform/win32/shade_window.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KorvelTavioShade";
constexpr UINT_PTR kReturnTimer = 1;
// A moment, so that a window manager that insists is not fought at message speed.
constexpr UINT kReturnMilliseconds = 100;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

LRESULT CALLBACK Win32ShadeWindow::Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto* shade = reinterpret_cast<Win32ShadeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DPICHANGED:
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // A monitor that goes away takes the shade with it onto another one (Wine moves a window
      // of a monitor's size with the monitor), where it would cover the rest screen; it goes back
      // to its own place until the layout is read again and the shade goes.
      RECT now{};
      if (shade != nullptr && GetWindowRect(hwnd, &now) && !SameRect(now, shade->area_)) {
        SetTimer(hwnd, kReturnTimer, kReturnMilliseconds, nullptr);
      }
      break;
    }
    case WM_TIMER:
      if (wparam == kReturnTimer && shade != nullptr) {
        KillTimer(hwnd, kReturnTimer);
        shade->Return();
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

namespace {

bool EnsureClassRegistered(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, kClassName, &existing)) {
    return true;
  }
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = Win32ShadeWindow::Proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.lpszClassName = kClassName;
  return RegisterClassExW(&window_class) != 0;
}

}  // namespace

Win32ShadeWindow::Win32ShadeWindow(HINSTANCE instance, const MonitorArea& area, std::uint8_t alpha)
    : area_{area.left, area.top, area.left + area.width, area.top + area.height} {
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
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowPos(hwnd_, HWND_TOPMOST, area.left, area.top, area.width, area.height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Win32ShadeWindow::Return() const {
  SetWindowPos(hwnd_, HWND_TOPMOST, area_.left, area_.top, area_.right - area_.left,
               area_.bottom - area_.top, SWP_NOACTIVATE);
}

Win32ShadeWindow::~Win32ShadeWindow() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

}  // namespace kt::win32
