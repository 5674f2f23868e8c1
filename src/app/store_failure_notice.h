#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store_failure_listener.h"

namespace kt {

class WindowSystem;

// Tells the user of a change that could not be stored. The change itself holds for this run;
// the first failure of each place (the settings, the log-on entry) comes up in a message box
// that names the file and the system's reason, and every failure, the first included, is a
// line on standard error, so that one full disk does not bring a box up on every click.
class StoreFailureNotice : public StoreFailureListener {
 public:
  // `standard_error` writes one line (without its line break) where the program's standard
  // error goes, if anywhere.
  StoreFailureNotice(WindowSystem& windows, std::function<void(std::string_view)> standard_error);

  void OnStoreFailure(const StoreFailure& failure) override;

  // The message box's text and the line on standard error for a failure.
  static std::string MessageText(const StoreFailure& failure);
  static std::string StandardErrorLine(const StoreFailure& failure);

 private:
  WindowSystem& windows_;
  std::function<void(std::string_view)> standard_error_;
  std::set<StoredPlace> told_;
};

}  // namespace kt
