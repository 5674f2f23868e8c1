#pragma once

#include <stdexcept>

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

  void Away(AwayReason reason, std::int64_t away_for_ms) { Listener().OnAway(reason, away_for_ms); }
  void Back(AwayReason reason) { Listener().OnBack(reason); }
  void Slept(std::int64_t slept_ms) { Listener().OnSlept(slept_ms); }

  bool watched() const { return listener_ != nullptr; }
  int watch_calls() const { return watch_calls_; }

 private:
  PresenceListener& Listener() {
    if (listener_ == nullptr) {
      throw std::logic_error("a presence report with nobody watching");
    }
    return *listener_;
  }

  PresenceListener* listener_ = nullptr;
  int watch_calls_ = 0;
};

}  // namespace kt::fakes
