#pragma once

#include <bitset>
#include <cstdint>

namespace kt {

// The reminder's copy of one low-level keyboard event, field for field as the system hands
// it to a low-level hook. Only the virtual-key code and the flags are looked at.
struct KeyEventRecord {
  uint32_t vk_code = 0;
  uint32_t scan_code = 0;
  uint32_t flags = 0;
  uint32_t time = 0;
  uintptr_t extra_info = 0;
};

inline constexpr uint32_t kKeyFlagAltDown = 0x20;
inline constexpr uint32_t kKeyFlagRelease = 0x80;
inline constexpr uint32_t kVkAdd = 0x6B;      // "+" on the numeric keypad
inline constexpr uint32_t kVkOemPlus = 0xBB;  // the "=" / "+" key of the main keyboard

// What the keyboard adapter does with one event.
struct KeyDecision {
  bool swallow = false;     // the event goes to no program
  bool open_panel = false;  // ask for ShowPanel(true) once the hook has returned
};

// mdlHook's decision for every key of the desktop. During a rest screen without the panel
// every key is held; otherwise keys pass, and Alt with a "+" key, on release, opens the panel.
//
// One refinement over holding everything: a key whose press went to the user's program
// before the rest began (Ctrl, Shift or Alt held down at that moment) has its release passed
// on, or that program would keep it pressed after the rest.
class KeyFilter {
 public:
  // `rest_screen_without_panel`: the form is visible and its panel is not. Called by the
  // keyboard adapter on the user-interface thread for every key event; must stay cheap.
  KeyDecision FilterKeyEvent(const KeyEventRecord& record, bool rest_screen_without_panel);

 private:
  // Keys whose press was passed on and whose release has not been seen yet, by key code.
  std::bitset<256> passed_presses_;
};

}  // namespace kt
