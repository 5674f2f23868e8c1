#include "platform/win32/single_instance_mutex.h"

#include <string>

#include "core/product.h"

namespace kt::win32 {

bool SingleInstanceMutex::TryAcquire() {
  if (mutex_ != nullptr) {
    return true;
  }
  std::wstring name = L"Local\\";
  for (char c : kSingleInstanceName) {
    name += static_cast<wchar_t>(c);
  }
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) {
    return false;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

SingleInstanceMutex::~SingleInstanceMutex() {
  if (mutex_ != nullptr) {
    CloseHandle(mutex_);
  }
}

}  // namespace kt::win32
