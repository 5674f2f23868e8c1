#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "platform/timer_api.h"

namespace kt {

// What the tick source drives: the cycle, which takes one tick at a time and says how many of
// the coming ticks nobody can see (ticks that only count while the form is hidden).
class TickClient {
 public:
  // TicksThatCanWait's answer when no coming tick shows anything until the cycle changes
  // from outside (a command, a report of the person's presence): no timer runs.
  static constexpr std::int32_t kNoTickDue = INT32_MAX;

  virtual ~TickClient() = default;
  // One 100 ms tick of the cycle.
  virtual void OnTick() = 0;
  // How many of the coming ticks may be delivered late, all at once, with nothing to show for
  // them in between; 0 when every tick must come on time.
  virtual std::int32_t TicksThatCanWait() const = 0;
  // Once per stretch of ticks that can wait, kPrepareTicks before its end (when it is longer
  // than that): whatever the coming tick will show can be prepared now.
  virtual void PrepareForVisibleTick() {}
};

// The cycle timer tmrNap: delivers the ticks that a plain 100 ms timer would deliver, counted
// on the monotonic clock from the last (re)start, without waking the process for ticks that
// can wait. While every tick must come on time it runs a 100 ms periodic timer; otherwise it
// sets one timer for the first tick that cannot wait and delivers every tick owed when that
// timer fires, waking once more a second before it to let the client prepare. Whoever reads or
// changes the cycle first calls CatchUp (or holds a Change) so that the ticks owed by then have
// been delivered.
class TickSource {
 public:
  static constexpr std::int64_t kTickMilliseconds = 100;
  // How long before the first tick that cannot wait the client may prepare for it: long
  // enough for a large picture's decode on a busy machine, short enough that nothing
  // prepared sits in memory for long.
  static constexpr std::int32_t kPrepareTicks = 10;

  TickSource(TimerApi& timers, TickClient& client);
  TickSource(const TickSource&) = delete;
  TickSource& operator=(const TickSource&) = delete;
  ~TickSource();

  bool Enabled() const { return enabled_; }
  // Enabling a disabled source starts counting from now; the first tick comes 100 ms later.
  void SetEnabled(bool enabled);
  // Disables and enables an enabled source: the next tick comes a full 100 ms from now.
  void Restart();
  // Delivers every tick owed by now. Does nothing while a tick is being delivered.
  void CatchUp();
  // Chooses the timer again after the cycle or the form's visibility changed.
  void Replan();

  // Catches up on construction and replans on destruction: hold one around a change. Only the
  // outermost of nested Changes does either, so that no tick lands in the middle of a change
  // whose routine calls another that holds a Change of its own.
  class Change {
   public:
    explicit Change(TickSource& source) : source_(source) {
      if (source_.changes_held_++ == 0) {
        source_.CatchUp();
      }
    }
    ~Change() {
      if (--source_.changes_held_ == 0) {
        source_.Replan();
      }
    }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

   private:
    TickSource& source_;
  };

  // Ticks delivered since the last (re)start; for tests and benchmarks.
  std::int64_t delivered() const { return delivered_; }
  // Whether the periodic timer runs at the moment (otherwise at most one one-shot timer).
  bool periodic() const { return periodic_ != nullptr; }

 private:
  std::int64_t TicksDue() const;
  void OnTimer();
  void OnTickMoment(std::uint64_t generation);
  void OnPrepareMoment();
  void StartPeriodic();
  void Arm();

  TimerApi& timers_;
  TickClient& client_;
  bool enabled_ = false;
  bool delivering_ = false;
  bool replan_wanted_ = false;
  int changes_held_ = 0;
  std::int64_t anchor_ms_ = 0;           // when counting (re)started
  std::int64_t delivered_ = 0;           // ticks delivered since anchor_ms_
  std::int64_t periodic_anchor_ms_ = 0;  // the anchor the periodic timer is in phase with
  std::uint64_t generation_ = 0;         // counts the plans made, so a stale wake-up knows
  std::unique_ptr<Timer> one_shot_;
  std::unique_ptr<Timer> periodic_;
};

}  // namespace kt
