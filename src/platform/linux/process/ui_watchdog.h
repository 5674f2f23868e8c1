#pragma once

#include <glib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace kt::gtk {

// Whether the user-interface thread has hung while the rest screen holds the keyboard. Fed
// by the user-interface thread, asked by the watchdog's thread; times are monotonic
// milliseconds.
class HangWatch {
 public:
  explicit HangWatch(std::int64_t limit_ms) : limit_ms_(limit_ms) {}

  // The keyboard is held from `now_ms` on; the user-interface thread is alive then.
  void Hold(std::int64_t now_ms);
  void Release();
  // The user-interface thread ran at `now_ms`.
  void Progress(std::int64_t now_ms);

  bool Holding() const { return holding_.load(); }
  // Holding, and no progress for the limit or longer.
  bool Hung(std::int64_t now_ms) const;
  // When the thread counts as hung unless it makes progress before.
  std::int64_t DeadlineMs() const { return last_progress_ms_.load() + limit_ms_; }

 private:
  const std::int64_t limit_ms_;
  std::atomic<bool> holding_{false};
  std::atomic<std::int64_t> last_progress_ms_{0};
};

// A thread that ends the process when the user-interface thread makes no progress for 15 s
// while the rest screen holds the keyboard: the X server then drops the grab and the window,
// and the user gets the desktop back instead of a locked keyboard. While the keyboard is held
// every turn of the main loop (the rest screen's 100 ms tick turns it) stamps the time from a
// source that asks for no wake-up of its own, and the watchdog's thread sleeps until 15 s
// after the last stamp; so neither thread wakes more often than before. A process stopped as
// a whole (SIGSTOP) stops this thread too: that cannot be helped from inside.
class UiWatchdog {
 public:
  static constexpr std::int64_t kHangLimitMs = 15000;

  UiWatchdog();
  ~UiWatchdog();
  UiWatchdog(const UiWatchdog&) = delete;
  UiWatchdog& operator=(const UiWatchdog&) = delete;

  // The form's window, on the user-interface thread, when its keyboard grab starts and ends.
  void KeyboardHeld();
  void KeyboardReleased();

 private:
  static std::int64_t NowMilliseconds();
  static gboolean Prepare(GSource* source, gint* timeout);
  void RemoveStamp();
  void Run();

  HangWatch watch_{kHangLimitMs};
  GSource* stamp_ = nullptr;  // while the keyboard is held
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace kt::gtk
