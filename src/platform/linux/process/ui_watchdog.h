#pragma once

#include <glib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace kt::gtk {

// Whether the user-interface thread has hung while the rest screen holds the keyboard. Fed
// by the user-interface thread (Hold, Release, Progress) and asked by the watchdog's thread
// (NextLookMs, Look), under one lock except Progress; times are monotonic milliseconds.
//
// A hang is no progress for the whole limit while the process runs. A process stopped as a
// whole (SIGSTOP, a debugger, a cgroup freezer, a machine paging hard) stops the watchdog's
// thread too, and its clock jumps with the user-interface thread's: the watchdog sees it as a
// wake-up that came late, and gives the user-interface thread a fresh limit from then on. A
// stop that ends close to the limit may not make the wake-up late, so the watchdog looks
// twice, the second time a second after the first, and only a thread that made no progress
// in between counts as hung.
class HangWatch {
 public:
  // A wake-up later than this was no wait for the processor: the process did not run.
  static constexpr std::int64_t kStopToleranceMs = 2000;
  // How long the user-interface thread has, at least, to answer after the first look.
  static constexpr std::int64_t kSecondLookMs = 1000;

  explicit HangWatch(std::int64_t limit_ms) : limit_ms_(limit_ms) {}

  // The keyboard is held from `now_ms` on; the user-interface thread is alive then.
  void Hold(std::int64_t now_ms);
  void Release();
  // The user-interface thread ran at `now_ms`. Needs no lock.
  void Progress(std::int64_t now_ms) { last_progress_ms_.store(now_ms); }

  bool Holding() const { return holding_; }
  // When the watchdog's thread looks next, while holding.
  std::int64_t NextLookMs() const;
  // The watchdog's thread woke at `now_ms` from a sleep until `planned_ms` (earlier when
  // woken for something else). True when the user-interface thread counts as hung.
  bool Look(std::int64_t planned_ms, std::int64_t now_ms);

 private:
  // Since when the user-interface thread has not been seen to run.
  std::int64_t QuietSinceMs() const;

  const std::int64_t limit_ms_;
  bool holding_ = false;
  std::atomic<std::int64_t> last_progress_ms_{0};
  std::int64_t fresh_from_ms_ = 0;  // the end of the last stop of the whole process seen
  bool second_look_due_ = false;
  std::int64_t first_look_quiet_since_ms_ = 0;
  std::int64_t second_look_ms_ = 0;
};

// A thread that ends the process when the user-interface thread makes no progress for 15 s
// while the rest screen holds the keyboard: the X server then drops the grab and the window,
// and the user gets the desktop back instead of a locked keyboard. While the keyboard is held
// every turn of the main loop (the rest screen's 100 ms tick turns it) stamps the time from a
// source that asks for no wake-up of its own, and the watchdog's thread sleeps until 15 s
// after the last stamp; so neither thread wakes more often than before. A process stopped as
// a whole (SIGSTOP) and continued is not hung: HangWatch tells the two apart.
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
