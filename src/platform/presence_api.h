#pragma once

#include <cstdint>

namespace kt {

// Why the person counts as away from the computer; several may hold at once.
enum class AwayReason : unsigned {
  kIdle = 1,    // no keyboard or pointer input for a while (a program holding the screen awake,
                // such as a video player, counts as input where the desktop says so)
  kLocked = 2,  // the session's lock screen is up
};

// What a presence source reports, on the user-interface thread, as it happens; the core is the
// listener. Reports may repeat: a reason already in force, or one not in force going away, is
// no change.
class PresenceListener {
 public:
  virtual ~PresenceListener() = default;
  // `reason` began `away_for_ms` milliseconds ago (0 for a lock; the idle threshold, or more,
  // for idleness, which is only known once it has lasted that long).
  virtual void OnAway(AwayReason reason, std::int64_t away_for_ms) = 0;
  // `reason` ended now: input came, the session was unlocked.
  virtual void OnBack(AwayReason reason) = 0;
  // The computer woke now from `slept_ms` milliseconds of sleep (suspend or hibernation),
  // which the timers' monotonic clock did not count.
  virtual void OnSlept(std::int64_t slept_ms) = 0;
};

// The session's presence sources: input idleness, the lock screen and sleep. Every adapter is
// event-driven: watching costs no wake-up of the program while nothing happens.
class PresenceApi {
 public:
  // How long without input counts as away.
  static constexpr std::int64_t kIdleThresholdMs = std::int64_t{60} * 1000;

  virtual ~PresenceApi() = default;
  // The application's load handler (the listener) and its end (nullptr): starts or stops
  // reporting. A source the session does not offer is left out, and said so once on the
  // program's standard error.
  virtual void Watch(PresenceListener* listener) = 0;
  // The core, whenever it may have changed: whether idleness matters now (NaturalBreaks on, a
  // work period running, nobody away). A source that has to look for idleness itself looks only
  // while it does, and reports what it finds later, from its own wake-up; an event-driven
  // source ignores this.
  virtual void SetIdleWanted(bool /*wanted*/) {}
  // The core, at a wake-up it makes anyway shortly before a notice or a rest, never within a
  // tick: a source that looks for idleness itself looks now and reports before it returns.
  virtual void LookNow() {}
};

}  // namespace kt
