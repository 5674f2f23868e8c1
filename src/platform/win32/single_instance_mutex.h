#pragma once

#include <windows.h>

namespace kt::win32 {

// Keeps a second copy of the program from running in the same session: a named mutex in the
// session's namespace. The system drops it when the process ends, crashes included.
class SingleInstanceMutex {
 public:
  SingleInstanceMutex() = default;
  SingleInstanceMutex(const SingleInstanceMutex&) = delete;
  SingleInstanceMutex& operator=(const SingleInstanceMutex&) = delete;
  ~SingleInstanceMutex();

  // True when this process is the first to hold the name.
  bool TryAcquire();

 private:
  HANDLE mutex_ = nullptr;
};

}  // namespace kt::win32
