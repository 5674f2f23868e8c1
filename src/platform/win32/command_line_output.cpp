/*
 * Fetches the program's arguments as UTF-8 and prints text by trying outputs in turn until one
 * accepts it: the standard handle, the caller's console, a message box.
 */
#include "platform/win32/command_line_output.h"

#include <shellapi.h>

#include "core/product.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

bool WriteTo(HANDLE handle, const std::string& text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console, which is given UTF-16; a pipe or file gets the
  // UTF-8 bytes unchanged.
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = Widen(text);
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
           FALSE;
  }
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
         FALSE;
}

}  // namespace

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
  if (list == nullptr) {
    return arguments;
  }
  for (int i = 1; i < count; ++i) {
    arguments.push_back(Narrow(list[i]));
  }
  // CommandLineToArgvW returns one block for the list and its strings, so a single LocalFree
  // releases both.
  LocalFree(list);
  return arguments;
}

void PrintForCaller(DWORD standard_handle, const std::string& text) {
  if (text.empty() || WriteTo(GetStdHandle(standard_handle), text)) {
    return;
  }
  // Attaching fails when this process is attached already (the second text); the console
  // is there all the same.
  AttachConsole(ATTACH_PARENT_PROCESS);
  // Opened by name because writing to the standard handle has just failed. Without a console the
  // open fails, WriteTo returns false and the message box follows.
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  const bool written = WriteTo(console, text);
  if (console != INVALID_HANDLE_VALUE) {
    CloseHandle(console);
  }
  if (!written) {
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(kProgramTitle).c_str(),
                MB_OK | (standard_handle == STD_ERROR_HANDLE ? MB_ICONERROR : MB_ICONINFORMATION));
  }
}

}  // namespace kt::win32
