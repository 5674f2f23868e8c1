#include "platform/win32/running_copy_window.h"

#include <lmcons.h>

#include <string>

#include "core/product_version.h"
#include "platform/win32/dispatch_gate.h"
#include "platform/win32/message_window.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

std::wstring ClassName() {
  return Widen(kApplicationId) + L".RunningCopy";
}

// Two users on one desktop (a program started with "Run as") each keep their own copy.
std::wstring WindowName() {
  wchar_t user[UNLEN + 1] = {};
  DWORD size = UNLEN + 1;
  if (!GetUserNameW(user, &size)) {
    user[0] = L'\0';
  }
  return ClassName() + L"." + user;
}

UINT OpenPanelMessage() {
  return RegisterWindowMessageW((Widen(kApplicationId) + L".OpenPanel").c_str());
}

UINT StatusMessage() {
  return RegisterWindowMessageW((Widen(kApplicationId) + L".Status").c_str());
}

// Long enough for a busy running copy, short enough that a hung one does not keep the
// asking copy around.
constexpr UINT kAnswerTimeoutMs = 5000;

}  // namespace

PanelRequestWindow::PanelRequestWindow(HINSTANCE instance,
                                       DispatchGate& gate,
                                       std::function<void()> open_panel,
                                       std::function<CycleStatus()> status)
    : gate_(gate),
      open_panel_(std::move(open_panel)),
      status_(std::move(status)),
      open_panel_message_(OpenPanelMessage()),
      status_message_(StatusMessage()) {
  const std::wstring class_name = ClassName();
  const std::wstring window_name = WindowName();
  hwnd_ = CreateMessageWindow(instance, class_name.c_str(), WindowProc, this, window_name.c_str());
}

PanelRequestWindow::~PanelRequestWindow() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK PanelRequestWindow::WindowProc(HWND hwnd,
                                                UINT message,
                                                WPARAM wparam,
                                                LPARAM lparam) {
  auto* self = reinterpret_cast<PanelRequestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self != nullptr && self->open_panel_message_ != 0 && message == self->open_panel_message_) {
    self->gate_.RunWhenIdle([self] {
      if (self->open_panel_) {
        self->open_panel_();
      }
    });
    return 0;
  }
  if (self != nullptr && self->status_message_ != 0 && message == self->status_message_) {
    // Answered at once: reading the status changes nothing the gate protects.
    return self->status_ ? static_cast<LRESULT>(EncodeStatus(self->status_())) : 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

std::optional<CycleStatus> AskRunningCopyForStatus() {
  const UINT message = StatusMessage();
  const std::wstring class_name = ClassName();
  const std::wstring window_name = WindowName();
  HWND running = FindWindowExW(HWND_MESSAGE, nullptr, class_name.c_str(), window_name.c_str());
  if (message == 0 || running == nullptr) {
    return std::nullopt;
  }
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(running, message, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerTimeoutMs,
                          &answer) == 0) {
    return std::nullopt;
  }
  return DecodeStatus(static_cast<std::int64_t>(answer));
}

bool AskRunningCopyToOpenPanel() {
  const UINT message = OpenPanelMessage();
  const std::wstring class_name = ClassName();
  const std::wstring window_name = WindowName();
  HWND running = FindWindowExW(HWND_MESSAGE, nullptr, class_name.c_str(), window_name.c_str());
  if (message == 0 || running == nullptr) {
    return false;
  }
  // The panel comes up in front of the program the user was in, as it does for the
  // shortcut; Windows lets only the process the user started hand on that right.
  DWORD process_id = 0;
  GetWindowThreadProcessId(running, &process_id);
  if (process_id != 0) {
    AllowSetForegroundWindow(process_id);
  }
  return PostMessageW(running, message, 0, 0) != FALSE;
}

}  // namespace kt::win32
