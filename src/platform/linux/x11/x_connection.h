#pragma once

#include <X11/Xlib.h>
#include <glib.h>

// X.h names a constant CursorShape, which is also the name of the window system's cursor
// type; the constant (a query class of XQueryBestSize) is not used here.
#undef CursorShape

#include <map>
#include <vector>

namespace kt::gtk {

// Receives the X events of one window.
class XEventHandler {
 public:
  virtual ~XEventHandler() = default;
  virtual void HandleEvent(const XEvent& event) = 0;
};

// A window that paints its damaged areas when the main loop is about to sleep.
class XPaintable {
 public:
  virtual void PaintDamage() = 0;

 protected:
  ~XPaintable() = default;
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
  Atom net_wm_window_type_notification;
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

  // Has `window` paint before the main loop next sleeps: after every handler that is due has
  // run, so a burst of changes paints once, and within the same turn of the loop as the
  // change that asked for it (a paint per tick costs no extra wake-up of the loop).
  void SchedulePaint(XPaintable& window);
  void CancelPaint(XPaintable& window);
  // The main loop's prepare: runs the paints asked for.
  void PaintScheduled();
  // Sends the requests made since the last flush, if any; the main loop calls it before it
  // sleeps, and a form after a paint.
  void Flush();
  // The main loop's prepare: reads the socket once when a reply or an event was read since
  // the last read of the main loop (Xlib may then hold events it has not queued); returns the
  // events queued.
  int ReadIfSomethingCameIn();
  // The main loop's dispatch: reads the socket only when poll found it readable, then
  // dispatches what Xlib holds.
  enum class Read { kSocket, kQueueOnly };
  void DispatchQueued(Read read);

 private:
  explicit XConnection(Display* display);

  Display* display_;
  XAtoms atoms_{};
  GSource* source_ = nullptr;
  unsigned long flushed_mark_ = 0;  // the next request's number at the last flush
  unsigned long read_mark_ = 0;     // the last request known processed at the main loop's last read
  std::map<Window, XEventHandler*> handlers_;
  std::vector<XPaintable*> paints_due_;
};

}  // namespace kt::gtk
