#pragma once

#include <windows.h>

namespace kt::win32 {

enum class MutexOutcome {
  kAcquired,       // this process holds the name
  kHeldElsewhere,  // another copy holds it: this one should end, silently
  kUnavailable,    // the mutex could not be made for another reason; error() says which
};

// Keeps a second copy of the program from running in the same session: a named mutex in the
// session's namespace. The system drops it when the process ends, crashes included. Only a
// mutex that exists already means another copy runs; any other failure (the name taken by an
// object of another kind, no rights to it) lets the program run without it, since a reminder
// that might run twice is better than none.
class SingleInstanceMutex {
 public:
  SingleInstanceMutex() = default;
  SingleInstanceMutex(const SingleInstanceMutex&) = delete;
  SingleInstanceMutex& operator=(const SingleInstanceMutex&) = delete;
  ~SingleInstanceMutex();

  MutexOutcome TryAcquire();
  // The system's error code of the last kUnavailable, 0 otherwise.
  DWORD error() const { return error_; }

  // The mutex's name.
  static const wchar_t* Name();

 private:
  HANDLE mutex_ = nullptr;
  DWORD error_ = 0;
};

}  // namespace kt::win32
