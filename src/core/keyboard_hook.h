#pragma once

namespace kt {

// The keyboard hook as the start and stop order see it: installed once by AppEnter, removed
// once by AppLeave.
class KeyboardHook {
 public:
  virtual ~KeyboardHook() = default;
  virtual void InstallKeyboardHook() = 0;
  virtual void RemoveKeyboardHook() = 0;
};

}  // namespace kt
