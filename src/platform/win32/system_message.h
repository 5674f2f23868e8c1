#pragma once

#include "platform/win32/windows_headers.h"

#include <string>

namespace kt::win32 {

// The system's own description of an error code, UTF-8, without the trailing line break;
// "Error N" when the system has none.
std::string SystemMessage(DWORD code);

}  // namespace kt::win32
