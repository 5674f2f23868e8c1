#pragma once

#include <windows.h>

namespace kt::win32 {

// True when the tests run under Wine, whose ntdll exports its version; some system services
// behave there unlike on Windows and are tested for what Wine does.
inline bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace kt::win32
