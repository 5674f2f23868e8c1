#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/media_api.h"

namespace kt::win32 {

// The media port over the system's media control interface (mciSendStringW): the command
// strings go through unchanged, except that the file of an "open" command whose path holds
// characters outside ASCII is handed over by its short (8.3) name when the volume has one,
// because drivers that convert to the ANSI code page lose those characters (Wine's wave
// driver does). No notification window is used.
class MciMediaApi : public MediaApi {
 public:
  Reply SendCommand(std::string_view command, std::size_t reply_capacity) override;
  int CurrentMinute() override;
};

// The command with an "open" command's file replaced by its short name, where that helps;
// otherwise the command unchanged. Exposed for tests.
std::wstring WithShortOpenPath(std::wstring command);

}  // namespace kt::win32
