#include "platform/linux/process/ui_watchdog.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace kt::gtk {

namespace {

// Should nothing else turn the main loop while the keyboard is held, the stamp's own source
// turns it this often; the tick turns it sooner, so this wake-up does not come in a rest.
constexpr gint kLongestQuietMs = 5000;

struct StampSource {
  GSource source;
  UiWatchdog* watchdog;
};

}  // namespace

void HangWatch::Hold(std::int64_t now_ms) {
  last_progress_ms_.store(now_ms);
  fresh_from_ms_ = now_ms;
  second_look_due_ = false;
  holding_ = true;
}

void HangWatch::Release() {
  holding_ = false;
}

std::int64_t HangWatch::QuietSinceMs() const {
  return std::max(last_progress_ms_.load(), fresh_from_ms_);
}

std::int64_t HangWatch::NextLookMs() const {
  return second_look_due_ ? second_look_ms_ : QuietSinceMs() + limit_ms_ - kSecondLookMs;
}

bool HangWatch::Look(std::int64_t planned_ms, std::int64_t now_ms) {
  if (!holding_) {
    return false;
  }
  if (now_ms - planned_ms > kStopToleranceMs) {
    // This thread did not run either: the whole process was stopped until now.
    fresh_from_ms_ = now_ms;
    second_look_due_ = false;
    return false;
  }
  const std::int64_t quiet_since = QuietSinceMs();
  if (second_look_due_ && quiet_since != first_look_quiet_since_ms_) {
    second_look_due_ = false;  // it answered after the first look
  }
  if (!second_look_due_) {
    if (now_ms < quiet_since + limit_ms_ - kSecondLookMs) {
      return false;
    }
    // A full second from now even when this look came a little late: a stop that ended
    // just before it gave the user-interface thread no time to answer yet.
    second_look_due_ = true;
    first_look_quiet_since_ms_ = quiet_since;
    second_look_ms_ = std::max(quiet_since + limit_ms_, now_ms + kSecondLookMs);
    return false;
  }
  return now_ms >= second_look_ms_;
}

UiWatchdog::UiWatchdog() : thread_([this] { Run(); }) {}

UiWatchdog::~UiWatchdog() {
  RemoveStamp();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::int64_t UiWatchdog::NowMilliseconds() {
  // The monotonic clock stands still while the machine sleeps: a rest that spans a suspend
  // is no hang.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

gboolean UiWatchdog::Prepare(GSource* source, gint* timeout) {
  // Runs on every turn of the main loop before it sleeps; a callback that hangs keeps the
  // loop from coming back here. The store needs no lock: the watchdog's thread reads it when
  // its sleep ends.
  reinterpret_cast<StampSource*>(source)->watchdog->watch_.Progress(NowMilliseconds());
  *timeout = kLongestQuietMs;
  return FALSE;
}

void UiWatchdog::KeyboardHeld() {
  {
    std::lock_guard lock(mutex_);
    watch_.Hold(NowMilliseconds());
  }
  if (stamp_ == nullptr) {
    static GSourceFuncs funcs = {Prepare, nullptr, nullptr, nullptr, nullptr, nullptr};
    stamp_ = g_source_new(&funcs, sizeof(StampSource));
    reinterpret_cast<StampSource*>(stamp_)->watchdog = this;
    g_source_set_name(stamp_, "ui watchdog stamp");
    g_source_attach(stamp_, nullptr);
  }
  wake_.notify_all();
}

void UiWatchdog::KeyboardReleased() {
  {
    std::lock_guard lock(mutex_);
    watch_.Release();
  }
  RemoveStamp();
}

void UiWatchdog::RemoveStamp() {
  if (stamp_ != nullptr) {
    g_source_destroy(stamp_);
    g_source_unref(stamp_);
    stamp_ = nullptr;
  }
}

void UiWatchdog::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (!watch_.Holding()) {
      wake_.wait(lock);
      continue;
    }
    // Sleeps until the next look; progress made meanwhile moves it, and the look finds that.
    const std::int64_t planned = watch_.NextLookMs();
    wake_.wait_until(lock,
                     std::chrono::steady_clock::time_point{std::chrono::milliseconds(planned)});
    if (watch_.Look(planned, NowMilliseconds())) {
      // Nothing of the program's own can be trusted now: write the line and go. The X server
      // drops the keyboard grab and the rest screen with the connection.
      static constexpr char kLine[] =
          "korvel-tavio: the user-interface thread has not answered for 15 s while the rest "
          "screen held the keyboard; ending so that the keyboard is free again\n";
      (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
      _exit(1);
    }
  }
}

}  // namespace kt::gtk
