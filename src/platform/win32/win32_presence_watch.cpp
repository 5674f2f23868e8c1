#include "platform/win32/win32_presence_watch.h"

#include <wtsapi32.h>

#include <string>

namespace kt::win32 {

namespace {

// Both clocks in milliseconds, read one after the other.
std::int64_t WithSleepMs() {
  return static_cast<std::int64_t>(GetTickCount64());
}
std::int64_t WithoutSleepMs() {
  ULONGLONG hundred_ns = 0;
  QueryUnbiasedInterruptTime(&hundred_ns);
  return static_cast<std::int64_t>(hundred_ns / 10000);
}

}  // namespace

Win32PresenceWatch::Win32PresenceWatch(HINSTANCE instance,
                                       DispatchGate& gate,
                                       TimerApi& timers,
                                       std::function<void(std::string_view)> standard_error)
    : instance_(instance),
      gate_(gate),
      standard_error_(std::move(standard_error)),
      idle_(timers, *this, standard_error_),
      self_(std::make_shared<Win32PresenceWatch*>(this)) {}

Win32PresenceWatch::~Win32PresenceWatch() {
  StopWatching();
  *self_ = nullptr;
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Win32PresenceWatch::Watch(PresenceListener* listener) {
  StopWatching();
  if (listener == nullptr) {
    return;
  }
  if (hwnd_ == nullptr && !MakeWindow()) {
    if (!told_no_window_) {
      told_no_window_ = true;
      standard_error_("cannot make the presence window; time away is counted as work");
    }
    return;
  }
  listener_ = listener;
  locked_ = false;
  sleep_.Start(WithSleepMs(), WithoutSleepMs());
  idle_.Watch(listener);
  session_registered_ = WTSRegisterSessionNotification(hwnd_, NOTIFY_FOR_THIS_SESSION) != FALSE;
  if (!session_registered_ && !told_no_session_) {
    told_no_session_ = true;
    standard_error_("the session's lock is not noticed (error " + std::to_string(GetLastError()) +
                    "); a locked session counts as time without input");
  }
}

void Win32PresenceWatch::StopWatching() {
  idle_.Watch(nullptr);
  if (session_registered_) {
    WTSUnRegisterSessionNotification(hwnd_);
    session_registered_ = false;
  }
  listener_ = nullptr;
}

void Win32PresenceWatch::SetIdleWanted(bool wanted) {
  idle_.SetWanted(wanted);
}

void Win32PresenceWatch::LookNow() {
  idle_.LookNow();
}

bool Win32PresenceWatch::MakeWindow() {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (!GetClassInfoExW(instance_, kWindowClass, &existing)) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance_;
    window_class.lpszClassName = kWindowClass;
    if (RegisterClassExW(&window_class) == 0) {
      return false;
    }
  }
  // Never shown; a tool window, so that it would have no task-bar button if it were.
  hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                          nullptr, instance_, nullptr);
  if (hwnd_ == nullptr) {
    return false;
  }
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return true;
}

std::int64_t Win32PresenceWatch::IdleMilliseconds() {
  LASTINPUTINFO last{};
  last.cbSize = sizeof(last);
  if (!GetLastInputInfo(&last)) {
    return 0;  // unknown counts as present
  }
  return MillisecondsSince(last.dwTime, GetTickCount());
}

bool Win32PresenceWatch::WakeOnInput(bool wake) {
  // Usage page 1 (generic desktop): 2 is the mouse, 6 the keyboard. A sink gets the input of
  // every program, not only of its own windows' focus.
  RAWINPUTDEVICE devices[2] = {{1, 2, 0, nullptr}, {1, 6, 0, nullptr}};
  for (RAWINPUTDEVICE& device : devices) {
    device.dwFlags = wake ? RIDEV_INPUTSINK : RIDEV_REMOVE;
    device.hwndTarget = wake ? hwnd_ : nullptr;
  }
  return RegisterRawInputDevices(devices, 2, sizeof(devices[0])) != FALSE;
}

void Win32PresenceWatch::Later(void (Win32PresenceWatch::*call)()) {
  const std::weak_ptr<Win32PresenceWatch*> self = self_;
  gate_.RunWhenIdle([self, call] {
    if (const auto watch = self.lock(); watch && *watch != nullptr) {
      ((*watch)->*call)();
    }
  });
}

void Win32PresenceWatch::InputCame() {
  idle_.InputCame();
}

void Win32PresenceWatch::Locked() {
  if (listener_ == nullptr || locked_) {
    return;
  }
  locked_ = true;
  listener_->OnAway(AwayReason::kLocked, 0);
}

void Win32PresenceWatch::Unlocked() {
  if (listener_ == nullptr || !locked_) {
    return;
  }
  locked_ = false;
  // Whoever unlocked is there, whatever the last-input clock says of the lock screen's typing.
  idle_.PersonSeen();
  if (listener_ != nullptr) {
    listener_->OnBack(AwayReason::kLocked);
  }
}

void Win32PresenceWatch::SuspendComing() {
  // The gap grows only while asleep, so a start taken now measures the same; it is taken again
  // in case the clocks' steps drifted since the watch began.
  sleep_.Start(WithSleepMs(), WithoutSleepMs());
}

void Win32PresenceWatch::Resumed() {
  if (listener_ == nullptr) {
    return;
  }
  const std::int64_t slept = sleep_.SleptSinceLast(WithSleepMs(), WithoutSleepMs());
  if (slept == 0) {
    return;  // the second resume message of one wake, or a suspend that did not happen
  }
  idle_.CountFromNow();
  listener_->OnSlept(slept);
}

LRESULT CALLBACK Win32PresenceWatch::WindowProc(HWND hwnd,
                                                UINT message,
                                                WPARAM wparam,
                                                LPARAM lparam) {
  auto* watch = reinterpret_cast<Win32PresenceWatch*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (watch == nullptr) {
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  switch (message) {
    case WM_INPUT:
      watch->Later(&Win32PresenceWatch::InputCame);
      // The system frees the input's data here.
      return DefWindowProcW(hwnd, message, wparam, lparam);
    case WM_WTSSESSION_CHANGE:
      if (wparam == WTS_SESSION_LOCK) {
        watch->Later(&Win32PresenceWatch::Locked);
      } else if (wparam == WTS_SESSION_UNLOCK) {
        watch->Later(&Win32PresenceWatch::Unlocked);
      }
      return 0;
    case WM_POWERBROADCAST:
      if (wparam == PBT_APMSUSPEND) {
        // Read now, before the machine sleeps; a gate call might wait past it.
        watch->SuspendComing();
      } else if (wparam == PBT_APMRESUMEAUTOMATIC || wparam == PBT_APMRESUMESUSPEND) {
        watch->Later(&Win32PresenceWatch::Resumed);
      }
      return TRUE;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace kt::win32
