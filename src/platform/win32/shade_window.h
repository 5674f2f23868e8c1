#pragma once

#include "platform/win32/windows_headers.h"

#include <cstdint>

#include "platform/window_system.h"

namespace kt::win32 {

// A shade over one monitor during a rest: a black layered popup (WS_EX_LAYERED with the form's
// opacity), topmost, a tool window (no task-bar button, no Alt+Tab entry), WS_EX_NOACTIVATE
// and MA_NOACTIVATE so that neither its making nor a click on it takes the foreground from the
// rest screen. Clicks reach its own procedure, which does nothing with them, so they reach no
// window beneath. It keeps its monitor's rectangle when the system suggests another one for a
// new scale (WM_DPICHANGED): it draws nothing that scales; moved elsewhere, it goes back.
class Win32ShadeWindow : public ShadeWindow {
 public:
  Win32ShadeWindow(HINSTANCE instance, const MonitorArea& area, std::uint8_t alpha);
  Win32ShadeWindow(const Win32ShadeWindow&) = delete;
  Win32ShadeWindow& operator=(const Win32ShadeWindow&) = delete;
  ~Win32ShadeWindow() override;

  HWND Handle() const { return hwnd_; }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  // Back over its monitor, after the system moved it elsewhere.
  void Return() const;

  RECT area_;  // its monitor, device pixels
  HWND hwnd_ = nullptr;
};

}  // namespace kt::win32
