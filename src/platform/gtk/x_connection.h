#pragma once

#include <X11/Xlib.h>
#include <glib.h>

// X.h names a constant CursorShape, which is also the name of the window system's cursor
// type; the constant (a query class of XQueryBestSize) is not used here.
#undef CursorShape

#include <map>

namespace kt::gtk {

// Receives the X events of one window.
class XEventHandler {
 public:
  virtual ~XEventHandler() = default;
  virtual void HandleEvent(const XEvent& event) = 0;
};

// The atoms the form windows use, interned once.
struct XAtoms {
  Atom wm_protocols;
  Atom wm_delete_window;
  Atom motif_wm_hints;
  Atom net_wm_state;
  Atom net_wm_state_above;
  Atom net_wm_state_fullscreen;
  Atom net_wm_state_skip_taskbar;
  Atom net_wm_state_skip_pager;
  Atom net_wm_window_opacity;
  Atom net_wm_icon;
  Atom net_wm_name;
  Atom net_wm_pid;
  Atom net_wm_window_type;
  Atom net_wm_window_type_normal;
  Atom net_active_window;
  Atom xwayland_may_grab_keyboard;
  Atom utf8_string;
};

// The program's own connection to the X server, driven by the GLib main loop: a source that
// watches the connection's descriptor and, before the loop sleeps, flushes what was queued and
// dispatches events that Xlib has read already, so no event waits behind a full buffer.
// Implements: opening the display named by $DISPLAY, event dispatch by window, and errors
// of the server reported to whoever made the request rather than ending the program.
class XConnection {
 public:
  // Null when no display can be opened.
  static XConnection* Open();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  ~XConnection();

  Display* display() const { return display_; }
  int screen() const { return DefaultScreen(display_); }
  Window root() const { return RootWindow(display_, screen()); }
  const XAtoms& atoms() const { return atoms_; }

  void AddHandler(Window window, XEventHandler& handler);
  void RemoveHandler(Window window);

  // Reads and dispatches every event that is waiting; the main loop calls it.
  void DispatchPending();

 private:
  explicit XConnection(Display* display);

  Display* display_;
  XAtoms atoms_{};
  GSource* source_ = nullptr;
  std::map<Window, XEventHandler*> handlers_;
};

}  // namespace kt::gtk
