// Stands in for the program's start-up in the end-to-end cases, with the real adapters:
// started without arguments it registers autostart and removes the earlier product, as every
// start of the program does. "first|all IMAGE-NAME" ends processes by image name; "count
// IMAGE-NAME" prints how many the system lists, which is what the system knows the moment
// the call returns (the Linux processes that carry them may take a moment longer to go).

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/utf16_text.h"
#include "platform/win32/win_registry.h"
#include "platform/win32/wmi_processes.h"
#include "settings/mdl_registry.h"
#include "settings/terminate_processes.h"
#include "ui/panel/autostart_registration.h"

int wmain(int argc, wchar_t** argv) {
  kt::win32::WmiProcesses processes;
  if (argc == 1) {
    kt::win32::WinRegistry registry;
    kt::RegisterAutostartAndRemoveEarlierProduct(kt::mdlRegistry(registry), processes);
    return 0;
  }
  if (argc != 3) {
    return 2;
  }
  std::string image_name = kt::win32::TryNarrow(argv[2]).value_or(std::string());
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
