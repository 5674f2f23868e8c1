#include "platform/win32/win32_keyboard_hook.h"

#include "platform/win32/message_window.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KorvelTavioKeyboardHook";
// Posted by the hook procedure when Alt and "+" were released: open the panel.
constexpr UINT kOpenPanel = WM_APP + 1;

static_assert(sizeof(KBDLLHOOKSTRUCT) == sizeof(KeyEventRecord),
              "the record is the system's, field for field");

}  // namespace

Win32KeyboardHook* Win32KeyboardHook::installed_hook_ = nullptr;

Win32KeyboardHook::Win32KeyboardHook(HINSTANCE instance, DispatchGate& gate) : gate_(gate) {
  hwnd_ = CreateMessageWindow(instance, kClassName, WindowProc, this);
}

Win32KeyboardHook::~Win32KeyboardHook() {
  RemoveHook();
  DestroyWindow(hwnd_);
}

bool Win32KeyboardHook::InstallHook(KeyEventHandler& handler) {
  RemoveHook();
  handler_ = &handler;
  installed_hook_ = this;
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, HookProc, GetModuleHandleW(nullptr), 0);
  if (hook_ == nullptr) {
    installed_hook_ = nullptr;
    handler_ = nullptr;
  }
  return hook_ != nullptr;
}

void Win32KeyboardHook::RemoveHook() {
  if (hook_ != nullptr) {
    UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
  }
  if (installed_hook_ == this) {
    installed_hook_ = nullptr;
  }
  handler_ = nullptr;
}

bool Win32KeyboardHook::HandleRecord(const KBDLLHOOKSTRUCT& system_record) {
  if (handler_ == nullptr) {
    return false;
  }
  KeyEventRecord record;
  record.vk_code = system_record.vkCode;
  record.scan_code = system_record.scanCode;
  record.flags = system_record.flags;
  record.time = system_record.time;
  record.extra_info = system_record.dwExtraInfo;
  if ((record.flags & kKeyFlagAltDown) == 0 && (GetAsyncKeyState(VK_MENU) & 0x8000) != 0) {
    record.flags |= kKeyFlagAltDown;
  }
  KeyDecision decision;
  try {
    decision = handler_->OnKeyEvent(record);
  } catch (...) {
    // A procedure that fails to decide lets the key go on.
    return false;
  }
  if (decision.open_panel) {
    PostMessageW(hwnd_, kOpenPanel, 0, 0);
  }
  return decision.swallow;
}

LRESULT CALLBACK Win32KeyboardHook::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && installed_hook_ != nullptr &&
      installed_hook_->HandleRecord(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam))) {
    return -1;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT CALLBACK Win32KeyboardHook::WindowProc(HWND hwnd,
                                               UINT message,
                                               WPARAM wparam,
                                               LPARAM lparam) {
  auto* self = reinterpret_cast<Win32KeyboardHook*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == kOpenPanel && self != nullptr) {
    self->gate_.RunWhenIdle([self] {
      if (self->handler_ != nullptr) {
        self->handler_->OnPanelShortcut();
      }
    });
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace kt::win32
