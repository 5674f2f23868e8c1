/*
 * Locks the session through the system's LockWorkStation, ignoring its result.
 */
#include "platform/win32/session_api.h"

#include "platform/win32/windows_headers.h"

namespace kt::win32 {

void Win32SessionApi::LockWorkstation() {
  ::LockWorkStation();
}

}  // namespace kt::win32
