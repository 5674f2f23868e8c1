/*
 * Takes a named mutex once and keeps its handle until destruction; the mutex's existence, not its
 * ownership, marks a running copy.
 */
#include "platform/win32/single_instance_mutex.h"

#include <string>

#include "core/product.h"

namespace kt::win32 {

const wchar_t* SingleInstanceMutex::Name() {
  static const std::wstring name = [] {
    std::wstring text = L"Local\\";
    for (char c : kSingleInstanceName) {
      text += static_cast<wchar_t>(c);
    }
    return text;
  }();
  return name.c_str();
}

MutexOutcome SingleInstanceMutex::TryAcquire() {
  // A second call on the same object would otherwise find its own mutex and report another copy.
  if (mutex_ != nullptr) {
    return MutexOutcome::kAcquired;
  }
  error_ = 0;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, Name());
  if (mutex == nullptr) {
    error_ = GetLastError();
    return MutexOutcome::kUnavailable;
  }
  // A successful CreateMutexW also sets the last error, so it is read before any other system
  // call.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return MutexOutcome::kHeldElsewhere;
  }
  mutex_ = mutex;
  return MutexOutcome::kAcquired;
}

SingleInstanceMutex::~SingleInstanceMutex() {
  if (mutex_ != nullptr) {
    CloseHandle(mutex_);
  }
}

}  // namespace kt::win32
