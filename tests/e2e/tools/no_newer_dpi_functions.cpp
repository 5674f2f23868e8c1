// Linked in place of the program's lookup of the newer DPI functions, so that the program
// runs as on a Windows 10 release that lacks them all: none is found, the older calls stand
// in. The static library's own lookup is then never linked in.

#include "platform/win32/dpi_functions.h"

namespace kt::win32 {

FARPROC LookUpNewerDpiFunction(const char* /*name*/) {
  return nullptr;
}

}  // namespace kt::win32
