#pragma once

#include "platform/keyboard_hook_api.h"

namespace kt {

class FormWindow;

// The hold on the keyboard that a window system gives one window: while the rest screen
// shows without the panel, every key goes to the rest screen and to no other program.
class KeyboardGrab {
 public:
  explicit KeyboardGrab(FormWindow& window) : window_(window) {}
  KeyboardGrab(const KeyboardGrab&) = delete;
  KeyboardGrab& operator=(const KeyboardGrab&) = delete;

  // Called whenever the form may have changed, and on every tick. With `hold` the grab is
  // taken if it is not held yet, and asked for again on each call for as long as the system
  // refuses it (another program holds the keyboard, or the window is not on screen yet);
  // without, a held grab is let go.
  void Follow(bool hold);
  bool held() const { return held_; }
  // Why the window's keys are not held, as its window system tells.
  KeyboardHoldProblem Problem() const;

 private:
  FormWindow& window_;
  bool held_ = false;
};

}  // namespace kt
