#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_api.h"

namespace kt {

// A process table of its own: processes are listed in the order they were added, names
// match without regard to ASCII letter case, and every ending is noted in `events` when one
// is given (as "end NAME#ID"), so that tests can see it among other recorded calls.
class FakeProcesses : public ProcessApi {
 public:
  struct Process {
    int id = 0;
    std::string image_name;
    bool running = true;
  };

  explicit FakeProcesses(std::vector<std::string>* events = nullptr) : events_(events) {}

  // Returns the new process's id (1, 2, ... in the order of adding).
  int Start(std::string image_name);
  bool IsRunning(int id) const;
  std::vector<int> RunningIds() const;

  void SetExecutablePath(std::string path) { executable_path_ = std::move(path); }
  // A listing that fails the way no adapter should: with an exception.
  void FailListingWithException() { fail_listing_ = true; }
  int listings() const { return listings_; }
  // Runs inside every listing (a listing that takes its time, for one).
  std::function<void()> on_listing;

  std::vector<std::unique_ptr<RunningProcess>> FindProcesses(std::string_view image_name) override;
  std::string ExecutablePath() override { return executable_path_; }

 private:
  class Entry;

  std::vector<Process> table_;
  std::vector<std::string>* events_;
  std::string executable_path_;
  bool fail_listing_ = false;
  int listings_ = 0;
};

}  // namespace kt
