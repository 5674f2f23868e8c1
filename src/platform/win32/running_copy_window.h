#pragma once

#include "platform/win32/windows_headers.h"

#include <functional>
#include <string>

namespace kt::win32 {

class DispatchGate;

// How a second start reaches the running copy: the copy that holds the single-instance
// mutex keeps a message-only window of a class named for the application id, whose window
// name is the user's; a second start finds it by class and name and posts it a registered
// message, which acts as the panel's shortcut. Message-only windows are found only on the
// caller's desktop, so a copy in another session is never reached.
class PanelRequestWindow {
 public:
  // `open_panel` runs through `gate`, on the user-interface thread, once per message.
  PanelRequestWindow(HINSTANCE instance, DispatchGate& gate, std::function<void()> open_panel);
  PanelRequestWindow(const PanelRequestWindow&) = delete;
  PanelRequestWindow& operator=(const PanelRequestWindow&) = delete;
  ~PanelRequestWindow();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  DispatchGate& gate_;
  std::function<void()> open_panel_;
  UINT open_panel_message_ = 0;
  HWND hwnd_ = nullptr;
};

// The second start's half: posts the request to the running copy's window and lets that
// copy bring its panel to the front. False when no such window was found.
bool AskRunningCopyToOpenPanel();

}  // namespace kt::win32
