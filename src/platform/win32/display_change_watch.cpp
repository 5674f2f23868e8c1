/*
 * Creates a hidden window whose WM_DISPLAYCHANGE messages and half-second timer ticks lead to the
 * same callback. The constructor registers the class if needed, makes the window, stores the
 * object's address in it and starts the timer. WindowProc reads that address back and hands the
 * callback to the gate, which may run it after the message has returned. The destructor undoes
 * these steps and empties the shared callback.
 */
#include "platform/win32/display_change_watch.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KorvelTavioDisplayWatch";
constexpr UINT_PTR kPollTimer = 1;
// Half a second, so that a change Wine does not announce is followed within a second.
constexpr UINT kPollMilliseconds = 500;

}  // namespace

DisplayChangeWatch::DisplayChangeWatch(HINSTANCE instance,
                                       DispatchGate& gate,
                                       std::function<void()> changed)
    : gate_(gate), changed_(std::make_shared<std::function<void()>>(std::move(changed))) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A class name can be registered once per instance, so a later watch reuses the class it finds.
  if (!GetClassInfoExW(instance, kClassName, &existing)) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = kClassName;
    if (RegisterClassExW(&window_class) == 0) {
      return;
    }
  }
  // Never shown; a tool window, so that it would have no task-bar button if it were.
  hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          instance, nullptr);
  if (hwnd_ != nullptr) {
    // Messages sent during creation come before this and find a null pointer, so WindowProc passes
    // them to DefWindowProcW.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(hwnd_, kPollTimer, kPollMilliseconds, nullptr);
  }
}

DisplayChangeWatch::~DisplayChangeWatch() {
  if (hwnd_ != nullptr) {
    KillTimer(hwnd_, kPollTimer);
    // Cleared first, because DestroyWindow sends messages that must not reach an object being
    // destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  *changed_ = nullptr;
}

LRESULT CALLBACK DisplayChangeWatch::WindowProc(HWND hwnd,
                                                UINT message,
                                                WPARAM wparam,
                                                LPARAM lparam) {
  auto* watch = reinterpret_cast<DisplayChangeWatch*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const bool poll = message == WM_TIMER && wparam == kPollTimer;
  if ((message == WM_DISPLAYCHANGE || poll) && watch != nullptr) {
    // The call may wait in the gate longer than the watch lives, so it holds a weak pointer and
    // not the watch itself.
    const std::weak_ptr<std::function<void()>> changed = watch->changed_;
    watch->gate_.RunWhenIdle([changed] {
      if (const auto call = changed.lock(); call && *call) {
        (*call)();
      }
    });
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace kt::win32
