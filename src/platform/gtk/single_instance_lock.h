#pragma once

#include <string>

namespace kt::gtk {

// Keeps a second copy of the program from running for the same user: an advisory lock on a
// file in $XDG_RUNTIME_DIR, or where that is unset in a private folder of the user's own
// (mode 0700). The kernel releases the lock when the process ends, crashes included.
class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock();

  // True when this process now holds the lock; false when another process holds it or the
  // lock file cannot be made.
  bool TryAcquire();

  // The folder the lock file lives in; exposed for tests.
  static std::string LockFolder();

 private:
  int fd_ = -1;
};

}  // namespace kt::gtk
