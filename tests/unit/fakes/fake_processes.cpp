/*
 * Runs a process table in memory, where ending a process only clears its running flag.
 * FindProcesses returns an Entry for each match, and Terminate on that entry changes the table of
 * the FakeProcesses that made it, which must therefore still exist.
 */
#include "fakes/fake_processes.h"

#include <stdexcept>

namespace kt {

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

class FakeProcesses::Entry : public RunningProcess {
 public:
  Entry(FakeProcesses& owner, int id) : owner_(owner), id_(id) {}
  void Terminate() override {
    // Ids start at 1 and rows are never removed, so id 3 is always row 2. Looking the row up here
    // stays valid even if Start has since made the vector reallocate.
    Process& process = owner_.table_[static_cast<size_t>(id_ - 1)];
    if (owner_.events_ != nullptr) {
      owner_.events_->push_back("end " + process.image_name + "#" + std::to_string(id_));
    }
    process.running = false;
  }

 private:
  FakeProcesses& owner_;
  int id_;
};

int FakeProcesses::Start(std::string image_name) {
  table_.push_back({static_cast<int>(table_.size()) + 1, std::move(image_name), true});
  return table_.back().id;
}

bool FakeProcesses::IsRunning(int id) const {
  // An id that was never given out, 0 included, makes at() throw std::out_of_range.
  return table_.at(static_cast<size_t>(id - 1)).running;
}

std::vector<int> FakeProcesses::RunningIds() const {
  std::vector<int> ids;
  for (const Process& process : table_) {
    if (process.running) {
      ids.push_back(process.id);
    }
  }
  return ids;
}

std::vector<std::unique_ptr<RunningProcess>> FakeProcesses::FindProcesses(
    std::string_view image_name) {
  ++listings_;
  // Runs before the table is scanned, so processes the callback starts or ends are reflected in
  // this listing.
  if (on_listing) {
    on_listing();
  }
  if (fail_listing_) {
    throw std::runtime_error("no process service");
  }
  std::vector<std::unique_ptr<RunningProcess>> found;
  for (const Process& process : table_) {
    if (process.running && SameNameIgnoringCase(process.image_name, image_name)) {
      found.push_back(std::make_unique<Entry>(*this, process.id));
    }
  }
  return found;
}

}  // namespace kt
