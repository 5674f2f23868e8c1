// The Windows program's entry: wires the adapters to the core and runs the message loop,
// which delivers every timer, hook call and window message on the one user-interface thread.

#include <windows.h>

#include "platform/win32/single_instance_mutex.h"

int WINAPI wWinMain(HINSTANCE /*instance*/,
                    HINSTANCE /*previous*/,
                    PWSTR /*command_line*/,
                    int /*show*/) {
  kt::win32::SingleInstanceMutex instance_mutex;
  if (!instance_mutex.TryAcquire()) {
    // A copy is running already: end at once and silently, leaving it untouched.
    return 0;
  }

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
