#include "core/keyboard_grab.h"

#include "platform/window_system.h"

namespace kt {

void KeyboardGrab::Follow(bool hold) {
  if (hold && !held_) {
    held_ = window_.GrabKeyboard();
  } else if (!hold && held_) {
    window_.ReleaseKeyboard();
    held_ = false;
  }
}

KeyboardHoldProblem KeyboardGrab::Problem() const {
  return window_.HoldProblem();
}

}  // namespace kt
