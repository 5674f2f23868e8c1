// Drives cMPlayer over the real media port of the platform it is built for, from a script of
// one step a line (UTF-8), and prints every command string sent with its return code and
// reply, and what each step read back. The end-to-end scripts run it and check its output.
//
//   file PATH | open PATH | play | pause | stop | close | seek MS | wait on|off
//   status | length | position | filename
//   sleep MS                  service the platform for MS milliseconds
//   until MODE MS             poll Status until it reads MODE, for at most MS milliseconds
//   raw COMMAND               send COMMAND to the port as it stands, with a 255-character reply

#include "tests/media/media_probe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "dialogs/c_mplayer.h"

namespace kt::probe {
namespace {

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string Number(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

// Passes everything on and prints it, since cMPlayer itself ignores every return code.
class LoggingMediaApi : public MediaApi {
 public:
  explicit LoggingMediaApi(MediaApi& inner) : inner_(inner) {}
  Reply SendCommand(std::string_view command, std::size_t reply_capacity) override {
    long long start = Now();
    Reply reply = inner_.SendCommand(command, reply_capacity);
    if (quiet) {
      return reply;
    }
    Print("send [" + std::string(command) + "] -> " + std::to_string(reply.error) + " [" +
          reply.text + "] " + std::to_string(Now() - start) + " ms");
    return reply;
  }
  int CurrentMinute() override { return inner_.CurrentMinute(); }

  bool quiet = false;  // While polling, only the outcome is printed.

 private:
  MediaApi& inner_;
};

int Run(std::istream& script) {
  std::unique_ptr<MediaApi> platform = MakeMediaApi();
  LoggingMediaApi media(*platform);
  cMPlayer player(media);
  std::string line;
  while (std::getline(script, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::size_t space = line.find(' ');
    std::string step = line.substr(0, space);
    std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
    long long start = Now();
    if (step == "file") {
      player.SetFilename(argument);
    } else if (step == "open") {
      player.mmOpen(argument);
    } else if (step == "play") {
      player.mmPlay();
    } else if (step == "pause") {
      player.mmPause();
    } else if (step == "stop") {
      player.mmStop();
    } else if (step == "close") {
      player.mmClose();
    } else if (step == "seek") {
      player.mmSeek(std::strtof(argument.c_str(), nullptr));
    } else if (step == "wait") {
      player.SetWait(argument == "on");
    } else if (step == "status") {
      Print("status [" + player.Status() + "]");
    } else if (step == "length") {
      Print("length " + Number(player.Length()));
    } else if (step == "position") {
      Print("position " + Number(player.Position()));
    } else if (step == "filename") {
      Print("filename [" + player.Filename() + "]");
    } else if (step == "sleep") {
      Service(std::atoi(argument.c_str()));
    } else if (step == "until") {
      std::size_t split = argument.rfind(' ');
      std::string mode = argument.substr(0, split);
      long long limit = std::atoll(argument.substr(split + 1).c_str());
      bool reached = false;
      media.quiet = true;
      while (!(reached = player.Status() == mode) && Now() - start < limit) {
        Service(20);
      }
      media.quiet = false;
      Print("until [" + mode + "] " + (reached ? "reached" : "timed out"));
    } else if (step == "raw") {
      media.SendCommand(argument, 255);
    } else {
      Print("unknown step [" + step + "]");
      return 2;
    }
    Print("step " + step + " " + std::to_string(Now() - start) + " ms");
  }
  player.mmClose();
  return 0;
}

}  // namespace
}  // namespace kt::probe

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCRIPT\n", argv[0]);
    return 2;
  }
  kt::probe::SetUpOutput();
  std::ifstream script(argv[1], std::ios::binary);
  if (!script) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  return kt::probe::Run(script);
}
