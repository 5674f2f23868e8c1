#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/timer_api.h"

namespace kt::fakes {

// Timers on a simulated monotonic clock that only moves when a test advances it. Due timers
// fire in time order (in order of starting when due at the same moment), each at its exact
// due time, the way an idle main loop on an unloaded machine would fire them.
class FakeTimerApi : public TimerApi {
 public:
  FakeTimerApi() : state_(std::make_shared<State>()) {}

  std::unique_ptr<Timer> StartPeriodic(int interval_ms, std::function<void()> on_tick) override {
    return Start(state_->now + interval_ms, interval_ms, std::move(on_tick));
  }
  std::unique_ptr<Timer> StartOneShot(std::int64_t delay_ms,
                                      std::function<void()> on_fire) override {
    return Start(state_->now + (delay_ms > 0 ? delay_ms : 0), 0, std::move(on_fire));
  }
  std::int64_t NowMilliseconds() const override { return state_->now; }

  // Moves the clock forward by `ms` with nothing fired, as while a handler keeps the main loop
  // from running.
  void Stall(std::int64_t ms) { state_->now += ms; }
  // Moves the clock forward by `ms`, firing every timer that falls due on the way.
  void Advance(std::int64_t ms) { AdvanceTo(state_->now + ms); }
  void AdvanceTo(std::int64_t target) {
    for (;;) {
      Entry* next = nullptr;
      for (auto& entry : state_->entries) {
        if (entry->alive && entry->due <= target &&
            (next == nullptr || entry->due < next->due ||
             (entry->due == next->due && entry->sequence < next->sequence))) {
          next = entry.get();
        }
      }
      if (next == nullptr) {
        break;
      }
      state_->now = next->due;
      auto keep = state_->Find(next);  // the callback may destroy its own timer
      if (next->interval > 0) {
        next->due += next->interval + Lateness();
      } else {
        next->alive = false;
      }
      ++state_->fired;
      auto callback = next->callback;
      callback();
      state_->Prune();
    }
    state_->now = target;
  }

  // Makes every firing come this much later than asked (a loaded machine's main loop); a
  // periodic timer then drifts, as a main loop's timers do.
  void set_lateness(std::function<std::int64_t()> lateness) { lateness_ = std::move(lateness); }

  // How many timers run now, and how many times any timer fired since the start.
  int running() const {
    int n = 0;
    for (const auto& entry : state_->entries) {
      n += entry->alive ? 1 : 0;
    }
    return n;
  }
  int fired() const { return state_->fired; }

 private:
  struct Entry {
    std::int64_t due = 0;
    int interval = 0;
    std::uint64_t sequence = 0;
    bool alive = true;
    std::function<void()> callback;
  };
  struct State {
    std::int64_t now = 1'000'000;  // not 0, so that nothing relies on the clock's origin
    std::uint64_t next_sequence = 0;
    int fired = 0;
    std::vector<std::shared_ptr<Entry>> entries;
    std::shared_ptr<Entry> Find(Entry* raw) {
      for (auto& entry : entries) {
        if (entry.get() == raw) {
          return entry;
        }
      }
      return nullptr;
    }
    void Prune() {
      std::erase_if(entries, [](const auto& entry) { return !entry->alive; });
    }
  };
  class Handle : public Timer {
   public:
    explicit Handle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    ~Handle() override { entry_->alive = false; }

   private:
    std::shared_ptr<Entry> entry_;
  };

  std::int64_t Lateness() const { return lateness_ ? lateness_() : 0; }

  std::unique_ptr<Timer> Start(std::int64_t due, int interval, std::function<void()> callback) {
    auto entry = std::make_shared<Entry>();
    entry->due = due + Lateness();
    entry->interval = interval;
    entry->sequence = state_->next_sequence++;
    entry->callback = std::move(callback);
    state_->entries.push_back(entry);
    return std::make_unique<Handle>(entry);
  }

  std::shared_ptr<State> state_;
  std::function<std::int64_t()> lateness_;
};

}  // namespace kt::fakes
