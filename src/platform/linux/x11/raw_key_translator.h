#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/keyboard_hook_api.h"

namespace kt::gtk {

// The Windows virtual-key code of an X keysym (the keysym a key gives without modifiers), so
// that the keyboard filter sees the same codes on both programs; 0 for keys it has no code
// for. KP_Add is 0x6B, the "=" / "+" key 0xBB.
std::uint32_t VirtualKeyOfKeysym(unsigned long keysym);

// Turns XInput2 raw key events, which carry only a key code and no modifier state, into the
// records a low-level hook would see: the virtual-key code, the release bit, and the Alt-down
// bit kept from Alt's own presses and releases.
class RawKeyTranslator {
 public:
  // `keysym_of` gives the unmodified keysym of an X key code (8 .. 255), or 0.
  void Rebuild(const std::function<unsigned long(unsigned int keycode)>& keysym_of);

  KeyEventRecord Translate(unsigned int keycode, bool release, std::uint32_t time);

 private:
  std::array<std::uint32_t, 256> virtual_keys_{};
  bool left_alt_down_ = false;
  bool right_alt_down_ = false;
};

}  // namespace kt::gtk
