#include "platform/linux/x11/raw_key_translator.h"

#include <X11/keysym.h>

namespace kt::gtk {

namespace {

constexpr std::uint32_t kVkLeftAlt = 0xA4;
constexpr std::uint32_t kVkRightAlt = 0xA5;

struct KeysymCode {
  unsigned long keysym;
  std::uint32_t vk;
};

// Keys outside the letter, digit, function-key and keypad-digit ranges.
constexpr KeysymCode kNamedKeys[] = {
    {XK_BackSpace, 0x08},
    {XK_Tab, 0x09},
    {XK_ISO_Left_Tab, 0x09},
    {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D},
    {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14},
    {XK_Escape, 0x1B},
    {XK_space, 0x20},
    {XK_Prior, 0x21},
    {XK_Next, 0x22},
    {XK_End, 0x23},
    {XK_Home, 0x24},
    {XK_Left, 0x25},
    {XK_Up, 0x26},
    {XK_Right, 0x27},
    {XK_Down, 0x28},
    {XK_Print, 0x2C},
    {XK_Insert, 0x2D},
    {XK_Delete, 0x2E},
    {XK_Super_L, 0x5B},
    {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D},
    {XK_KP_Home, 0x24},
    {XK_KP_Up, 0x26},
    {XK_KP_Prior, 0x21},
    {XK_KP_Left, 0x25},
    {XK_KP_Begin, 0x0C},
    {XK_KP_Right, 0x27},
    {XK_KP_End, 0x23},
    {XK_KP_Down, 0x28},
    {XK_KP_Next, 0x22},
    {XK_KP_Insert, 0x2D},
    {XK_KP_Delete, 0x2E},
    {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, kVkAdd},
    {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},
    {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},
    {XK_Shift_L, 0xA0},
    {XK_Shift_R, 0xA1},
    {XK_Control_L, 0xA2},
    {XK_Control_R, 0xA3},
    {XK_Alt_L, kVkLeftAlt},
    {XK_Meta_L, kVkLeftAlt},
    {XK_Alt_R, kVkRightAlt},
    {XK_Meta_R, kVkRightAlt},
    // AltGr: Windows reports it as the right Alt, with the Alt-down bit.
    {XK_ISO_Level3_Shift, kVkRightAlt},
    {XK_semicolon, 0xBA},
    {XK_equal, kVkOemPlus},
    {XK_plus, kVkOemPlus},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_grave, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_apostrophe, 0xDE},
    {XK_less, 0xE2},
};

}  // namespace

std::uint32_t VirtualKeyOfKeysym(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) {
    return static_cast<std::uint32_t>(0x41 + (keysym - XK_a));
  }
  if (keysym >= XK_A && keysym <= XK_Z) {
    return static_cast<std::uint32_t>(0x41 + (keysym - XK_A));
  }
  if (keysym >= XK_0 && keysym <= XK_9) {
    return static_cast<std::uint32_t>(0x30 + (keysym - XK_0));
  }
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
    return static_cast<std::uint32_t>(0x60 + (keysym - XK_KP_0));
  }
  if (keysym >= XK_F1 && keysym <= XK_F24) {
    return static_cast<std::uint32_t>(0x70 + (keysym - XK_F1));
  }
  for (const KeysymCode& named : kNamedKeys) {
    if (named.keysym == keysym) {
      return named.vk;
    }
  }
  return 0;
}

void RawKeyTranslator::Rebuild(const std::function<unsigned long(unsigned int)>& keysym_of) {
  for (unsigned int keycode = 0; keycode < virtual_keys_.size(); ++keycode) {
    virtual_keys_[keycode] = keycode >= 8 ? VirtualKeyOfKeysym(keysym_of(keycode)) : 0;
  }
}

KeyEventRecord RawKeyTranslator::Translate(unsigned int keycode, bool release, std::uint32_t time) {
  KeyEventRecord record;
  record.vk_code = keycode < virtual_keys_.size() ? virtual_keys_[keycode] : 0;
  record.scan_code = keycode;
  record.time = time;
  if (record.vk_code == kVkLeftAlt) {
    left_alt_down_ = !release;
  } else if (record.vk_code == kVkRightAlt) {
    right_alt_down_ = !release;
  }
  // As on Windows, Alt's own press carries the Alt-down bit and its release does not.
  record.flags =
      (left_alt_down_ || right_alt_down_ ? kKeyFlagAltDown : 0u) | (release ? kKeyFlagRelease : 0u);
  return record;
}

}  // namespace kt::gtk
