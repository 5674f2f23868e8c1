#pragma once

#include <string_view>

namespace kt {

// The user's session, as far as the reminder acts on it.
class SessionApi {
 public:
  virtual ~SessionApi() = default;
  // EndRest, at the end of a rest in wake mode 0: locks the workstation. Returns at once (the
  // lock follows); every failure is ignored and nothing is reported.
  virtual void LockWorkstation() = 0;
  // The panel's address spot, on a double-click: hands `address` (an absolute web address,
  // UTF-8) to the system's default handler. Returns at once; every failure is ignored.
  virtual void OpenAddress(std::string_view address) = 0;
};

}  // namespace kt
