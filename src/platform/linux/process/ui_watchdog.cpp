#include "platform/linux/process/ui_watchdog.h"

#include <unistd.h>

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
  holding_.store(true);
}

void HangWatch::Release() {
  holding_.store(false);
}

void HangWatch::Progress(std::int64_t now_ms) {
  last_progress_ms_.store(now_ms);
}

bool HangWatch::Hung(std::int64_t now_ms) const {
  return holding_.load() && now_ms - last_progress_ms_.load() >= limit_ms_;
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
    // Sleeps until the thread would count as hung; progress made meanwhile moves the
    // deadline, and the next sleep runs to the new one.
    const std::chrono::steady_clock::time_point deadline{
        std::chrono::milliseconds(watch_.DeadlineMs())};
    wake_.wait_until(lock, deadline);
    if (watch_.Hung(NowMilliseconds())) {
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
