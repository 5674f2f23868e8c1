#pragma once

#include "platform/win32/windows_headers.h"

#include <functional>
#include <memory>

#include "platform/win32/dispatch_gate.h"

namespace kt::win32 {

// Tells its owner when the monitor layout changed: WM_DISPLAYCHANGE, which the system sends to
// every top-level window when a monitor is added, removed, moved or resized, or the primary one
// changes. A message-only window gets no such broadcast, so the watch keeps a hidden top-level
// window of its own. The call goes through the gate, after any handler that runs (a message
// box) has returned.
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
