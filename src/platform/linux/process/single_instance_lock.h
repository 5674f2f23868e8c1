#pragma once

#include <string>
#include <vector>

namespace kt::gtk {

enum class LockOutcome {
  kAcquired,       // this process holds the lock
  kHeldElsewhere,  // another copy holds it: this one should end, silently
  kUnavailable,    // no lock could be made anywhere; problems() says why
};

// Keeps a second copy of the program from running for the same user: an advisory lock on a
// file in $XDG_RUNTIME_DIR, or where that is unset or unusable in a private folder of the
// user's own (mode 0700) in the user's cache folder. Each folder counts only when it is the
// user's and no other user can write in it, so that nobody else can plant the lock file. The
// kernel releases the lock when the process ends, crashes included. Only a lock that another
// process holds means another copy runs; a folder that is missing, read-only or someone else's
// is no reason to stay away, since a reminder that might run twice is better than none.
class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock();

  LockOutcome TryAcquire();

  // One line per place that could not hold the lock and why (for standard error), in the
  // order tried; empty when the first place worked.
  const std::vector<std::string>& problems() const { return problems_; }

  // $XDG_CACHE_HOME when it is an absolute path, otherwise ~/.cache.
  static std::string CacheFolder();
  // The private folder in it used when $XDG_RUNTIME_DIR is unset or unusable.
  static std::string FallbackFolder();

 private:
  LockOutcome TryFolder(const std::string& folder);

  int fd_ = -1;
  std::vector<std::string> problems_;
};

}  // namespace kt::gtk
