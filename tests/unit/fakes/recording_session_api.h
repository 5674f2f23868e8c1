#pragma once

#include "platform/session_api.h"

namespace kt::fakes {

class RecordingSessionApi : public SessionApi {
 public:
  void LockWorkstation() override { ++locks_; }
  int locks() const { return locks_; }

 private:
  int locks_ = 0;
};

}  // namespace kt::fakes
