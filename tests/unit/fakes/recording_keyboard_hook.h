/*
 * Logs hook installation and removal in call order, so a test can check their sequence without
 * touching the real keyboard.
 */
#pragma once

#include <string>
#include <vector>

#include "core/keyboard_hook.h"

namespace kt::fakes {

class RecordingKeyboardHook : public KeyboardHook {
 public:
  void InstallKeyboardHook() override { calls_.push_back("install"); }
  void RemoveKeyboardHook() override { calls_.push_back("remove"); }
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

}  // namespace kt::fakes
