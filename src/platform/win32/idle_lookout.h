#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/presence_api.h"
#include "platform/timer_api.h"

namespace kt::win32 {

// What the lookout needs from the system.
class InputSignals {
 public:
  virtual ~InputSignals() = default;
  // Milliseconds since the session's last keyboard or pointer input.
  virtual std::int64_t IdleMilliseconds() = 0;
  // Asks for one call of IdleLookout::InputCame on the next input (true), or no more (false).
  // False when the wake-up cannot be had.
  virtual bool WakeOnInput(bool wake) = 0;
};

// Idleness on a system that only answers "how long since the last input" and sends nothing
// when that passes a threshold: the lookout looks at moments it is asked to and once a minute
// while the core wants idleness known, never otherwise. Once it has reported the person away
// it sets no timer: the next input wakes it (InputSignals::WakeOnInput), and only where that
// cannot be had does it look once a minute until input has come.
//
// Idleness is counted no further back than the last moment the lookout knows the person, or
// at least the program, was there: the start of the watch, an unlock, a wake from sleep (whose
// time the sleep report covers already, and which the last-input clock counts as idle).
class IdleLookout {
 public:
  static constexpr std::int64_t kLookIntervalMs = std::int64_t{60} * 1000;

  IdleLookout(TimerApi& timers,
              InputSignals& input,
              std::function<void(std::string_view)> standard_error,
              std::int64_t threshold_ms = PresenceApi::kIdleThresholdMs);
  IdleLookout(const IdleLookout&) = delete;
  IdleLookout& operator=(const IdleLookout&) = delete;
  ~IdleLookout();

  // As PresenceApi: starts (a listener) or stops (nullptr) reporting.
  void Watch(PresenceListener* listener);
  // As PresenceApi: whether idleness matters; becoming wanted brings a look soon, then one a
  // minute.
  void SetWanted(bool wanted);
  // As PresenceApi: looks now, while wanted, reporting before it returns.
  void LookNow();
  // The input wake-up came.
  void InputCame();
  // The person is known to be there now (the session was unlocked): back if reported away.
  void PersonSeen();
  // The machine woke from sleep now: idleness counts from here.
  void CountFromNow();

  bool away() const { return away_; }

 private:
  void Look();
  void Back();
  // Sets the look timer as the state asks: none, or one a minute.
  void Arm(std::int64_t delay_ms);
  void Disarm() { timer_.reset(); }

  TimerApi& timers_;
  InputSignals& input_;
  std::function<void(std::string_view)> standard_error_;
  std::int64_t threshold_ms_;
  PresenceListener* listener_ = nullptr;
  bool wanted_ = false;
  bool away_ = false;
  bool wake_on_input_ = false;  // the input wake-up is asked for
  bool told_no_wake_ = false;
  std::int64_t counted_from_ms_ = 0;  // idleness counts from no earlier (timers' clock)
  std::unique_ptr<Timer> timer_;
};

}  // namespace kt::win32
