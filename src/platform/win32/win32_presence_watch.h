#pragma once

#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/presence_api.h"
#include "platform/timer_api.h"
#include "platform/win32/dispatch_gate.h"
#include "platform/win32/idle_lookout.h"
#include "platform/win32/sleep_meter.h"

namespace kt::win32 {

// The presence port on Windows, on a hidden top-level window of its own (a message-only
// window gets no broadcast, and WM_POWERBROADCAST is one):
// - idleness: GetLastInputInfo, looked at once a minute while the core wants it and when the
//   core asks before a rest (IdleLookout); once away, raw input (WM_INPUT with RIDEV_INPUTSINK,
//   keyboard and pointer) is asked for until the first input comes, so the time away costs no
//   wake-up and the return is noticed at once;
// - the lock: WTSRegisterSessionNotification, WM_WTSSESSION_CHANGE with WTS_SESSION_LOCK and
//   WTS_SESSION_UNLOCK;
// - sleep: WM_POWERBROADCAST's resume messages, the time asleep measured by SleepMeter.
// Cannot: see a program that holds the display awake (SetThreadExecutionState) as presence,
// nor know at start that the session is locked already.
class Win32PresenceWatch : public PresenceApi, private InputSignals {
 public:
  // The window's class, by which it can be found.
  static constexpr wchar_t kWindowClass[] = L"KorvelTavioPresenceWatch";

  Win32PresenceWatch(HINSTANCE instance,
                     DispatchGate& gate,
                     TimerApi& timers,
                     std::function<void(std::string_view)> standard_error);
  Win32PresenceWatch(const Win32PresenceWatch&) = delete;
  Win32PresenceWatch& operator=(const Win32PresenceWatch&) = delete;
  ~Win32PresenceWatch() override;

  // PresenceApi:
  void Watch(PresenceListener* listener) override;
  void SetIdleWanted(bool wanted) override;
  void LookNow() override;

  HWND window() const { return hwnd_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  // Runs `call` through the gate, or not at all once the watch is gone.
  void Later(void (Win32PresenceWatch::*call)());
  void InputCame();
  void Locked();
  void Unlocked();
  void Resumed();
  void SuspendComing();
  bool MakeWindow();
  void StopWatching();

  // InputSignals:
  std::int64_t IdleMilliseconds() override;
  bool WakeOnInput(bool wake) override;

  HINSTANCE instance_;
  DispatchGate& gate_;
  std::function<void(std::string_view)> standard_error_;
  IdleLookout idle_;
  SleepMeter sleep_;
  PresenceListener* listener_ = nullptr;
  HWND hwnd_ = nullptr;
  bool session_registered_ = false;
  bool locked_ = false;
  bool told_no_window_ = false;
  bool told_no_session_ = false;
  // Shared with the calls waiting in the gate, which do nothing once the watch is gone.
  std::shared_ptr<Win32PresenceWatch*> self_;
};

}  // namespace kt::win32
