#pragma once

#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/timer_api.h"
#include "platform/win32/dispatch_gate.h"

namespace kt::win32 {

// Timers on the user-interface thread: SetTimer on a message-only window of this service,
// so that they work before any form exists and whichever form is hidden. A one-shot that
// the system delivers early (its timer counts in coarse steps) is set again for the rest, so
// it never fires before its time. A periodic timer that comes due while a handler runs waits
// for it and then fires once, however many intervals passed, as system timers do.
//
// The clock is the unbiased interrupt time: monotonic, and it stands still while the
// machine sleeps or hibernates.
class Win32TimerApi : public TimerApi {
 public:
  Win32TimerApi(HINSTANCE instance, DispatchGate& gate);
  ~Win32TimerApi() override;
  Win32TimerApi(const Win32TimerApi&) = delete;
  Win32TimerApi& operator=(const Win32TimerApi&) = delete;

  std::unique_ptr<Timer> StartPeriodic(int interval_ms, std::function<void()> on_tick) override;
  std::unique_ptr<Timer> StartOneShot(std::int64_t delay_ms,
                                      std::function<void()> on_fire) override;
  std::int64_t NowMilliseconds() const override;

 private:
  struct Entry;
  class Handle;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  std::unique_ptr<Timer> Start(std::int64_t delay_ms, bool periodic, std::function<void()> call);
  void Arm(UINT_PTR id, std::int64_t delay_ms);
  void OnTimer(UINT_PTR id);
  void Stop(UINT_PTR id);

  DispatchGate& gate_;
  HWND hwnd_ = nullptr;
  UINT_PTR next_id_ = 1;
  std::map<UINT_PTR, std::shared_ptr<Entry>> entries_;
};

}  // namespace kt::win32
