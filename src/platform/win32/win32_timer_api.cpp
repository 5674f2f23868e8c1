#include "platform/win32/win32_timer_api.h"

#include <algorithm>
#include <utility>

#include "platform/win32/message_window.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KorvelTavioTimers";
// Posted for a one-shot that is due at once; wParam is its id.
constexpr UINT kFireNow = WM_APP + 1;

}  // namespace

struct Win32TimerApi::Entry {
  std::function<void()> call;
  bool periodic = false;
  std::int64_t due_ms = 0;
  bool cancelled = false;
  bool waiting = false;  // a delivery waits for the running handler
};

class Win32TimerApi::Handle : public Timer {
 public:
  Handle(Win32TimerApi& service, UINT_PTR id) : service_(service), id_(id) {}
  ~Handle() override { service_.Stop(id_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

 private:
  Win32TimerApi& service_;
  UINT_PTR id_;
};

Win32TimerApi::Win32TimerApi(HINSTANCE instance, DispatchGate& gate) : gate_(gate) {
  hwnd_ = CreateMessageWindow(instance, kClassName, WindowProc, this);
}

Win32TimerApi::~Win32TimerApi() {
  for (auto& [id, entry] : entries_) {
    entry->cancelled = true;
    KillTimer(hwnd_, id);
  }
  entries_.clear();
  DestroyWindow(hwnd_);
}

std::unique_ptr<Timer> Win32TimerApi::StartPeriodic(int interval_ms,
                                                    std::function<void()> on_tick) {
  return Start(std::max(interval_ms, 1), true, std::move(on_tick));
}

std::unique_ptr<Timer> Win32TimerApi::StartOneShot(std::int64_t delay_ms,
                                                   std::function<void()> on_fire) {
  return Start(delay_ms, false, std::move(on_fire));
}

std::int64_t Win32TimerApi::NowMilliseconds() const {
  ULONGLONG hundred_ns = 0;
  QueryUnbiasedInterruptTime(&hundred_ns);
  return static_cast<std::int64_t>(hundred_ns / 10000);
}

std::unique_ptr<Timer> Win32TimerApi::Start(std::int64_t delay_ms,
                                            bool periodic,
                                            std::function<void()> call) {
  const UINT_PTR id = next_id_++;
  auto entry = std::make_shared<Entry>();
  entry->call = std::move(call);
  entry->periodic = periodic;
  entry->due_ms = NowMilliseconds() + std::max<std::int64_t>(delay_ms, 0);
  entries_.emplace(id, entry);
  if (!periodic && delay_ms <= 0) {
    PostMessageW(hwnd_, kFireNow, id, 0);
  } else {
    Arm(id, delay_ms);
  }
  return std::make_unique<Handle>(*this, id);
}

void Win32TimerApi::Arm(UINT_PTR id, std::int64_t delay_ms) {
  const auto interval =
      static_cast<UINT>(std::clamp<std::int64_t>(delay_ms, USER_TIMER_MINIMUM, 0x7FFFFFFF));
  SetTimer(hwnd_, id, interval, nullptr);
}

void Win32TimerApi::Stop(UINT_PTR id) {
  const auto it = entries_.find(id);
  if (it == entries_.end()) {
    return;
  }
  it->second->cancelled = true;
  KillTimer(hwnd_, id);
  entries_.erase(it);
}

void Win32TimerApi::OnTimer(UINT_PTR id) {
  const auto it = entries_.find(id);
  if (it == entries_.end()) {
    KillTimer(hwnd_, id);
    return;
  }
  std::shared_ptr<Entry> entry = it->second;
  if (!entry->periodic) {
    const std::int64_t early_by = entry->due_ms - NowMilliseconds();
    if (early_by > 0) {
      Arm(id, early_by);
      return;
    }
    KillTimer(hwnd_, id);
  }
  if (entry->waiting) {
    return;
  }
  entry->waiting = true;
  gate_.RunWhenIdle([entry] {
    entry->waiting = false;
    if (!entry->cancelled) {
      if (!entry->periodic) {
        // Fired once: destroying its handle from inside the call is allowed and now harmless.
        entry->cancelled = true;
      }
      entry->call();
    }
  });
}

LRESULT CALLBACK Win32TimerApi::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* service = reinterpret_cast<Win32TimerApi*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (service != nullptr && (message == WM_TIMER || message == kFireNow)) {
    service->OnTimer(static_cast<UINT_PTR>(wparam));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace kt::win32
