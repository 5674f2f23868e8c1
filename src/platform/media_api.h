#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

// The system's media control interface in its command-string form: one command in, an error
// code and a reply text out. Commands and replies are UTF-8. All calls come from the
// user-interface thread.
class MediaApi {
 public:
  struct Reply {
    uint32_t error = 0;  // 0 done, otherwise the system's media control error number.
    std::string text;    // At most reply_capacity - 1 characters; empty when none was asked.
  };

  virtual ~MediaApi() = default;

  // cMPlayer, once per operation: runs one command string; a reply_capacity of 0 asks for no
  // reply. May block as long as the command says (an open, or a play with "wait").
  virtual Reply SendCommand(std::string_view command, std::size_t reply_capacity) = 0;

  // cMPlayer, once per open: the minute of the current local hour, 0 to 59.
  virtual int CurrentMinute() = 0;
};

}  // namespace kt
