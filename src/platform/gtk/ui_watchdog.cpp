#include "platform/gtk/ui_watchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace kt::gtk {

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
  if (heartbeat_ != 0) {
    g_source_remove(heartbeat_);
  }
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

void UiWatchdog::KeyboardHeld() {
  {
    std::lock_guard lock(mutex_);
    watch_.Hold(NowMilliseconds());
  }
  if (heartbeat_ == 0) {
    heartbeat_ = g_timeout_add(1000, Beat, this);
  }
  wake_.notify_all();
}

void UiWatchdog::KeyboardReleased() {
  {
    std::lock_guard lock(mutex_);
    watch_.Release();
  }
  if (heartbeat_ != 0) {
    g_source_remove(heartbeat_);
    heartbeat_ = 0;
  }
}

gboolean UiWatchdog::Beat(gpointer self) {
  static_cast<UiWatchdog*>(self)->watch_.Progress(NowMilliseconds());
  return G_SOURCE_CONTINUE;
}

void UiWatchdog::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (!watch_.Holding()) {
      wake_.wait(lock);
      continue;
    }
    wake_.wait_for(lock, std::chrono::seconds(1));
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
