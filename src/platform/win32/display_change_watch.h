#pragma once

#include "platform/win32/windows_headers.h"

#include <functional>
#include <memory>

#include "platform/win32/dispatch_gate.h"

namespace kt::win32 {

// Tells its owner when the monitor layout may have changed: WM_DISPLAYCHANGE, which Windows
// sends to every top-level window when a monitor is added, removed, moved or resized, or the
// primary one changes, and twice a second besides, because Wine 8 sends no message at all when
// the X server's monitors change (though EnumDisplayMonitors then lists the new layout); the
// owner reads the layout again and compares. A message-only window gets no broadcast, so the
// watch keeps a hidden top-level window of its own. A watch lives only while shades show, so
// the checks cost nothing during work. The call goes through the gate, after any handler that
// runs (a message box) has returned.
class DisplayChangeWatch {
 public:
  DisplayChangeWatch(HINSTANCE instance, DispatchGate& gate, std::function<void()> changed);
  DisplayChangeWatch(const DisplayChangeWatch&) = delete;
  DisplayChangeWatch& operator=(const DisplayChangeWatch&) = delete;
  ~DisplayChangeWatch();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  DispatchGate& gate_;
  // Shared with the calls waiting in the gate, which do nothing once the watch is gone.
  std::shared_ptr<std::function<void()>> changed_;
  HWND hwnd_ = nullptr;
};

}  // namespace kt::win32
