#pragma once

#include <cstdint>

namespace kt {

// One key event of the desktop, field for field the record a Windows low-level keyboard hook
// receives (KBDLLHOOKSTRUCT); other platforms fill in the virtual-key code and the flags.
struct KeyEventRecord {
  std::uint32_t vk_code = 0;
  std::uint32_t scan_code = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extra_info = 0;
};

inline constexpr std::uint32_t kKeyFlagAltDown = 0x20;  // Alt was down during the event
inline constexpr std::uint32_t kKeyFlagRelease = 0x80;  // the event is a key release
inline constexpr std::uint32_t kVkAdd = 0x6B;           // "+" on the numeric keypad
inline constexpr std::uint32_t kVkOemPlus = 0xBB;       // the "=" / "+" key of the main keyboard

// Why the rest screen does not hold typing, where the system lets the program tell.
enum class KeyboardHoldProblem {
  kNone,              // held, or the system gives no sign that it is not
  kTakenByAnother,    // the grab was refused: another program holds the keyboard
  kGrabsNotAllowed,   // GNOME's compositor does not let X11 programs grab the keyboard
  kNoKeyboardFocus,   // the compositor gave the rest screen's surface no keyboard focus
  kHookNotInstalled,  // the system refused the keyboard hook at start
};

// What becomes of one key event.
struct KeyDecision {
  bool swallow = false;     // the event goes to no program (where the platform can hold it)
  bool open_panel = false;  // ask for the settings panel once the event has been answered
};

// Receives the desktop's key events from the adapter.
class KeyEventHandler {
 public:
  virtual ~KeyEventHandler() = default;
  // The adapter, on the user-interface thread, for every key event of the desktop before the
  // event goes on (or, where keys can only be observed, as it goes on); must return quickly.
  virtual KeyDecision OnKeyEvent(const KeyEventRecord& record) = 0;
  // The adapter, soon after an OnKeyEvent that asked for the panel returned, outside any
  // system callback: opens the settings panel.
  virtual void OnPanelShortcut() = 0;
};

// The system's keyboard, as the keyboard hook needs it.
class KeyboardHookApi {
 public:
  virtual ~KeyboardHookApi() = default;
  // The hook's installation, once at start: report every key event of the desktop to
  // `handler` from now on, replacing any earlier installation. False when the system refused.
  virtual bool InstallHook(KeyEventHandler& handler) = 0;
  // The hook's removal, once at the end: report nothing more; harmless when none is installed.
  virtual void RemoveHook() = 0;
  // The hook module, whenever the rest screen comes or goes: whether a swallowing decision
  // keeps the key from every program. Where keys can only be observed, the rest screen holds
  // the keyboard with a grab instead.
  virtual bool SwallowsKeys() const = 0;
};

}  // namespace kt
