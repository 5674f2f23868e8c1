#pragma once

#include "platform/win32/windows_headers.h"

#include <functional>
#include <optional>
#include <string>

#include "core/cycle_status.h"

namespace kt::win32 {

class DispatchGate;

// How a second start reaches the running copy: the copy that holds the single-instance
// mutex keeps a message-only window of a class named for the application id, whose window
// name is the user's; a second start finds it by class and name and posts it a registered
// message, which acts as the panel's shortcut. Message-only windows are found only on the
// caller's desktop, so a copy in another session is never reached. A second registered
// message asks for the cycle's status, which the window answers as EncodeStatus's number.
class PanelRequestWindow {
 public:
  // `open_panel` runs through `gate`, on the user-interface thread, once per message.
  // `status` reads the cycle's status, on the user-interface thread.
  PanelRequestWindow(HINSTANCE instance,
                     DispatchGate& gate,
                     std::function<void()> open_panel,
                     std::function<CycleStatus()> status);
  PanelRequestWindow(const PanelRequestWindow&) = delete;
  PanelRequestWindow& operator=(const PanelRequestWindow&) = delete;
  ~PanelRequestWindow();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  DispatchGate& gate_;
  std::function<void()> open_panel_;
  std::function<CycleStatus()> status_;
  UINT open_panel_message_ = 0;
  UINT status_message_ = 0;
  HWND hwnd_ = nullptr;
};

// The second start's half: posts the request to the running copy's window and lets that
// copy bring its panel to the front. False when no such window was found.
bool AskRunningCopyToOpenPanel();
// `--status`: asks the running copy for its status, waiting a few seconds at most; none when
// no copy answers.
std::optional<CycleStatus> AskRunningCopyForStatus();

}  // namespace kt::win32
