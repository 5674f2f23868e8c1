#pragma once

#include "platform/win32/windows_headers.h"

#include <string>
#include <vector>

namespace kt::win32 {

// The program's arguments after its own name, in UTF-8.
std::vector<std::string> ProgramArguments();

// A GUI program has no console of its own. The text goes to the standard handle the caller
// gave (a pipe or a file), else to the console of the caller, else, started from Explorer
// with nowhere to print, to a message box.
void PrintForCaller(DWORD standard_handle, const std::string& text);

}  // namespace kt::win32
