// Ends processes by image name the way the program's start-up does, for the end-to-end
// cases: end_processes_probe.exe IMAGE-NAME first|all. Prints nothing; the case looks at
// which processes are left.

#include <windows.h>

#include <string>

#include "platform/win32/wmi_processes.h"
#include "settings/terminate_processes.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    return 2;
  }
  int length = WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) {
    return 2;
  }
  std::string image_name(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, image_name.data(), length, nullptr, nullptr);
  image_name.resize(static_cast<size_t>(length - 1));
  kt::MatchingProcesses which =
      std::wstring(argv[2]) == L"all" ? kt::MatchingProcesses::kAll : kt::MatchingProcesses::kFirst;
  kt::win32::WmiProcesses processes;
  kt::TerminateProcessesByName(processes, image_name, which);
  return 0;
}
