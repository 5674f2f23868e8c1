#pragma once

#include <windows.h>

#include "platform/keyboard_hook_api.h"
#include "platform/win32/dispatch_gate.h"

namespace kt::win32 {

// The desktop's keys on Windows, for the keyboard hook.
// Implements: one low-level keyboard hook (WH_KEYBOARD_LL) for all threads of the desktop,
// whose procedure copies each record, asks the handler and swallows or passes the key on; the
// panel's opening posted to a message window, so the procedure returns at once (a hook that
// keeps the system waiting past LowLevelHooksTimeout is removed without notice). Where a
// record lacks the Alt-down bit (Wine never sets it), Alt's state comes from the keyboard.
// Cannot: hold the keys that the system reserves, such as Ctrl+Alt+Del, which never reach a
// hook. Under Wine the hook sees only keys bound for Wine's own windows.
class Win32KeyboardHook : public KeyboardHookApi {
 public:
  Win32KeyboardHook(HINSTANCE instance, DispatchGate& gate);
  Win32KeyboardHook(const Win32KeyboardHook&) = delete;
  Win32KeyboardHook& operator=(const Win32KeyboardHook&) = delete;
  ~Win32KeyboardHook() override;

  bool InstallHook(KeyEventHandler& handler) override;
  void RemoveHook() override;
  bool SwallowsKeys() const override { return true; }

  // The hook procedure's work for one system record: true when the key is to be swallowed.
  bool HandleRecord(const KBDLLHOOKSTRUCT& system_record);
  bool installed() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  // The one hook procedure receives no pointer of ours: the installed hook's object, set
  // just before installing and cleared once removed.
  static Win32KeyboardHook* installed_hook_;

  DispatchGate& gate_;
  HWND hwnd_ = nullptr;
  HHOOK hook_ = nullptr;
  KeyEventHandler* handler_ = nullptr;
};

}  // namespace kt::win32
