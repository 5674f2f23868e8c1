#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/presence_api.h"

namespace kt::fakes {

// Presence reports as a test makes them, to whoever watches; reporting with nobody watching is
// a fault of the test (or of the program's wiring), so it throws.
class FakePresenceApi : public PresenceApi {
 public:
  void Watch(PresenceListener* listener) override {
    listener_ = listener;
    ++watch_calls_;
  }

  void SetIdleWanted(bool wanted) override { idle_wanted_told_.push_back(wanted); }
  void LookNow() override {
    ++looks_;
    if (on_look_) {
      on_look_();
    }
  }

  void Away(AwayReason reason, std::int64_t away_for_ms) { Listener().OnAway(reason, away_for_ms); }
  void Back(AwayReason reason) { Listener().OnBack(reason); }
  void Slept(std::int64_t slept_ms) { Listener().OnSlept(slept_ms); }

  bool watched() const { return listener_ != nullptr; }
  int watch_calls() const { return watch_calls_; }
  // What the core told about idleness mattering, in order; the last value is in force.
  const std::vector<bool>& idle_wanted_told() const { return idle_wanted_told_; }
  bool idle_wanted() const { return !idle_wanted_told_.empty() && idle_wanted_told_.back(); }
  // How often the core asked for a look, and what a look finds (a report, or nothing).
  int looks() const { return looks_; }
  void set_on_look(std::function<void()> on_look) { on_look_ = std::move(on_look); }

 private:
  PresenceListener& Listener() {
    if (listener_ == nullptr) {
      throw std::logic_error("a presence report with nobody watching");
    }
    return *listener_;
  }

  PresenceListener* listener_ = nullptr;
  int watch_calls_ = 0;
  std::vector<bool> idle_wanted_told_;
  int looks_ = 0;
  std::function<void()> on_look_;
};

}  // namespace kt::fakes
