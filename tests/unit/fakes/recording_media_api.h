#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media_api.h"

namespace kt {

// Records every command sent and answers from a table of scripted replies (error 0 and an
// empty text for commands not in the table). The current minute is whatever the test sets.
class RecordingMediaApi : public MediaApi {
 public:
  struct Sent {
    std::string command;
    std::size_t reply_capacity;
  };

  Reply SendCommand(std::string_view command, std::size_t reply_capacity) override {
    sent.push_back({std::string(command), reply_capacity});
    auto it = replies.find(std::string(command));
    return it == replies.end() ? Reply{} : it->second;
  }
  int CurrentMinute() override { return minute; }

  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const Sent& s : sent) {
      commands.push_back(s.command);
    }
    return commands;
  }

  std::vector<Sent> sent;
  std::map<std::string, Reply> replies;
  int minute = 0;
};

}  // namespace kt
