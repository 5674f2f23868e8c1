#include "platform/win32/win32_session_api.h"

#include "platform/win32/windows_headers.h"

#include <shellapi.h>

#include <string>

#include "platform/win32/utf16_text.h"

namespace kt::win32 {

void Win32SessionApi::LockWorkstation() {
  ::LockWorkStation();
}

void Win32SessionApi::OpenAddress(std::string_view address) {
  if (address.empty()) {
    return;
  }
  const std::wstring wide = Widen(address);
  ShellExecuteW(nullptr, nullptr, wide.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace kt::win32
