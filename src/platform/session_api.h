#pragma once

namespace kt {

// The user's session, as far as the reminder acts on it.
class SessionApi {
 public:
  virtual ~SessionApi() = default;
  // EndRest, at the end of a rest in wake mode 0: locks the workstation. Returns at once (the
  // lock follows); every failure is ignored and nothing is reported.
  virtual void LockWorkstation() = 0;
};

}  // namespace kt
