#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <string>

#include "platform/keyboard_hook_api.h"
#include "platform/linux/x11/raw_key_translator.h"

namespace kt::gtk {

// The desktop's keys on X11, for the keyboard hook.
// Implements: every key press and release of the desktop observed through XInput2 raw events
// on the root window, on a connection of its own (raw events selected on the forms'
// connection are not delivered there), translated into low-level hook records.
// Cannot: swallow a key. Raw events only watch; during a rest the rest screen's keyboard
// grab holds the keys. Keys that the X server handles itself, such as the VT switches
// (Ctrl+Alt+F1 ...), are not held. On a Wayland session (XWayland) the raw events report
// only keys typed into X11 programs, so the shortcut works there only.
class Xi2KeyboardHook : public KeyboardHookApi {
 public:
  // `display_name` as XOpenDisplay takes it; empty: $DISPLAY.
  explicit Xi2KeyboardHook(std::string display_name = {});
  Xi2KeyboardHook(const Xi2KeyboardHook&) = delete;
  Xi2KeyboardHook& operator=(const Xi2KeyboardHook&) = delete;
  ~Xi2KeyboardHook() override;

  // False without a display or without XInput 2.2 on the server.
  bool InstallHook(KeyEventHandler& handler) override;
  void RemoveHook() override;
  bool SwallowsKeys() const override { return false; }

 private:
  static gboolean OnReadable(gint fd, GIOCondition condition, gpointer self);
  void ReadEvents();
  void RebuildKeyTable();

  std::string display_name_;
  Display* display_ = nullptr;
  int xi_opcode_ = 0;
  guint watch_ = 0;
  KeyEventHandler* handler_ = nullptr;
  RawKeyTranslator translator_;
};

}  // namespace kt::gtk
