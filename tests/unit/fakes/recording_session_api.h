/*
 * Counts lock requests and keeps the opened addresses in order, so a test can check both without
 * locking a session or starting a browser.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/session_api.h"

namespace kt::fakes {

class RecordingSessionApi : public SessionApi {
 public:
  void LockWorkstation() override { ++locks_; }
  void OpenAddress(std::string_view address) override { opened_.emplace_back(address); }
  int locks() const { return locks_; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  int locks_ = 0;
  std::vector<std::string> opened_;
};

}  // namespace kt::fakes
