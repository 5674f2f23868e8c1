#include "platform/win32/dpi_functions.h"

namespace kt::win32 {

FARPROC LookUpNewerDpiFunction(const char* name) {
  // user32 is loaded in every process that has windows; it is not loaded here on purpose.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? GetProcAddress(user32, name) : nullptr;
}

}  // namespace kt::win32
