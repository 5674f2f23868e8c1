#include "settings/terminate_processes.h"

#include "platform/process_api.h"

namespace kt {

void TerminateProcessesByName(ProcessApi& processes,
                              std::string_view image_name,
                              MatchingProcesses which) {
  // Start-up goes on whatever happens here, so not even a failed allocation may escape.
  try {
    for (const auto& process : processes.FindProcesses(image_name)) {
      process->Terminate();
      if (which == MatchingProcesses::kFirst) {
        break;
      }
    }
  } catch (...) {
  }
}

}  // namespace kt
