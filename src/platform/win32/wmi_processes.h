#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_api.h"

namespace kt::win32 {

// Running processes through Windows Management Instrumentation: the service bound by its
// moniker, a Win32_Process query by image name, and each process object's Terminate. Where
// Terminate fails (Wine does not offer it), the object's ProcessId is ended with
// TerminateProcess instead. This process itself is never listed. COM is initialised
// apartment-threaded on the calling thread while a listing and its processes live.
class WmiProcesses : public ProcessApi {
 public:
  std::vector<std::unique_ptr<RunningProcess>> FindProcesses(std::string_view image_name) override;
  std::string ExecutablePath() override;
};

// The query for processes of an image name. The name goes inside a double-quoted WQL literal;
// a name holding a character that no file name may hold (a quotation mark, "\", a control
// character and the like) gives an empty text, as no query may carry it unchanged.
std::wstring ProcessQueryText(std::wstring_view image_name);

}  // namespace kt::win32
