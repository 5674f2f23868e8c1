#pragma once

#include <string_view>

namespace kt {

class ProcessApi;

enum class MatchingProcesses {
  kFirst,  // at most the first one the system lists
  kAll,
};

// Ends running processes whose executable image name equals `image_name` (any letter case).
// Nothing is returned and nothing is shown: the caller cannot tell whether a process ended.
void TerminateProcessesByName(ProcessApi& processes,
                              std::string_view image_name,
                              MatchingProcesses which);

}  // namespace kt
