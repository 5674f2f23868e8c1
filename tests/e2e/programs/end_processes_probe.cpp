// Ends processes by image name the way the program's start-up does, for the end-to-end
// cases: "end_processes_probe.exe first|all IMAGE-NAME" ends them; "... count IMAGE-NAME"
// prints how many the system lists, which is what the system knows the moment the call
// returns (the Linux processes that carry them may take a moment longer to go).

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/wmi_processes.h"
#include "settings/terminate_processes.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    return 2;
  }
  int length = WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) {
    return 2;
  }
  std::string image_name(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, image_name.data(), length, nullptr, nullptr);
  image_name.resize(static_cast<size_t>(length - 1));

  kt::win32::WmiProcesses processes;
  std::wstring action = argv[1];
  if (action == L"count") {
    std::printf("%zu\n", processes.FindProcesses(image_name).size());
  } else if (action == L"first" || action == L"all") {
    kt::TerminateProcessesByName(
        processes, image_name,
        action == L"all" ? kt::MatchingProcesses::kAll : kt::MatchingProcesses::kFirst);
  } else {
    return 2;
  }
  return 0;
}
