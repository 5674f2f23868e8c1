#pragma once

#include "platform/keyboard_hook_api.h"

namespace kt {

// The keyboard hook as the core sees it: installed once by AppEnter, removed once by
// AppLeave, and told whenever the rest screen may have come or gone.
class KeyboardHook {
 public:
  virtual ~KeyboardHook() = default;
  virtual void InstallKeyboardHook() = 0;
  virtual void RemoveKeyboardHook() = 0;
  // After the rest screen shows or hides, and on every tick: the hold on the keyboard follows
  // the form's state.
  virtual void FollowFormState() {}
  // Whether a hold is wanted that the system refused so far: every tick asks again.
  virtual bool WaitsForTheKeyboard() const { return false; }
  // While the rest screen shows without the panel: why typing is not held, where the system
  // can tell.
  virtual KeyboardHoldProblem HoldProblem() const { return KeyboardHoldProblem::kNone; }
};

}  // namespace kt
