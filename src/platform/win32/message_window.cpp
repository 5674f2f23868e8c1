/*
 * Creates a message-only window and stores its owner in the window's user data. This happens after
 * CreateWindowExW returns, so messages sent during creation reach the procedure with a null owner,
 * which it must tolerate.
 */
#include "platform/win32/message_window.h"

namespace kt::win32 {

HWND CreateMessageWindow(HINSTANCE instance,
                         const wchar_t* class_name,
                         WNDPROC procedure,
                         void* owner,
                         const wchar_t* window_name) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  // A class already registered is reused with its first procedure; the one passed now is then
  // ignored.
  if (!GetClassInfoExW(instance, class_name, &window_class)) {
    window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.lpszClassName = class_name;
    RegisterClassExW(&window_class);
  }
  HWND hwnd = CreateWindowExW(0, class_name, window_name, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, nullptr);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  return hwnd;
}

}  // namespace kt::win32
