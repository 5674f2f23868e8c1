/*
 * Turns a start time, -1 while idle, and two flags into the answer that Refused computes on
 * demand.
 */
#include "platform/linux/wayland/keyboard_focus_wait.h"

namespace kt::gtk {

void KeyboardFocusWait::FrameShown(std::int64_t now) {
  if (shown_at_ < 0) {
    shown_at_ = now;
    caught_up_ = false;
  }
}

void KeyboardFocusWait::CompositorCaughtUp() {
  if (shown_at_ >= 0) {
    caught_up_ = true;
  }
}

void KeyboardFocusWait::AskedAgain(std::int64_t now) {
  if (shown_at_ >= 0) {
    shown_at_ = now;
    caught_up_ = false;
  }
}

void KeyboardFocusWait::Stop() {
  // focused_ is kept: only FocusChanged sets it.
  shown_at_ = -1;
  caught_up_ = false;
}

bool KeyboardFocusWait::Refused(std::int64_t now) const {
  // With shown_at_ at 5,000,000, this can first hold at 6,000,000.
  return shown_at_ >= 0 && caught_up_ && !focused_ && now - shown_at_ >= kGraceMicroseconds;
}

}  // namespace kt::gtk
