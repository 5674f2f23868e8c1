#include "platform/win32/session_api.h"

#include <windows.h>

namespace kt::win32 {

void Win32SessionApi::LockWorkstation() {
  ::LockWorkStation();
}

}  // namespace kt::win32
