#include "platform/linux/x11/x_connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/linux/x11/x_send.h"

namespace kt::gtk {

namespace {

struct XSource {
  GSource base;
  XConnection* connection;
  GPollFD poll_fd;
};

// The loop asks the source about its events several times per wake-up. A read of the socket
// with nothing in it is a system call answered "try again", so the queue is looked at without a
// read (QueuedAlready) and the socket is read only when poll finds it readable, or after
// something was read since the last look: a reply read by a round trip can bring events that
// Xlib's connection holds but has not queued yet, and the socket would then not wake us.
gboolean Prepare(GSource* source, gint* timeout) {
  XConnection* connection = reinterpret_cast<XSource*>(source)->connection;
  Display* display = connection->display();
  connection->PaintScheduled();
  connection->Flush();
  *timeout = -1;
  if (XEventsQueued(display, QueuedAlready) > 0) {
    return TRUE;
  }
  return connection->ReadIfSomethingCameIn() > 0;
}

gboolean Check(GSource* source) {
  auto* x_source = reinterpret_cast<XSource*>(source);
  if ((x_source->poll_fd.revents & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0) {
    return TRUE;
  }
  return XEventsQueued(x_source->connection->display(), QueuedAlready) > 0;
}

gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
  auto* x_source = reinterpret_cast<XSource*>(source);
  const bool readable = (x_source->poll_fd.revents & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0;
  x_source->connection->DispatchQueued(readable ? XConnection::Read::kSocket
                                                : XConnection::Read::kQueueOnly);
  return G_SOURCE_CONTINUE;
}

GSourceFuncs kXSourceFuncs = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};

// A request the server refuses (a window that went away, a property too large) must not end
// a program that runs all day; the request simply has no effect.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

Atom Intern(Display* display, const char* name) {
  return XInternAtom(display, name, False);
}

}  // namespace

XConnection* XConnection::Open() {
  Display* display = XOpenDisplay(nullptr);
  return display != nullptr ? new XConnection(display) : nullptr;
}

XConnection::XConnection(Display* display) : display_(display) {
  XSetErrorHandler(IgnoreXError);
  atoms_.wm_protocols = Intern(display_, "WM_PROTOCOLS");
  atoms_.wm_delete_window = Intern(display_, "WM_DELETE_WINDOW");
  atoms_.motif_wm_hints = Intern(display_, "_MOTIF_WM_HINTS");
  atoms_.net_wm_state = Intern(display_, "_NET_WM_STATE");
  atoms_.net_wm_state_above = Intern(display_, "_NET_WM_STATE_ABOVE");
  atoms_.net_wm_state_fullscreen = Intern(display_, "_NET_WM_STATE_FULLSCREEN");
  atoms_.net_wm_state_skip_taskbar = Intern(display_, "_NET_WM_STATE_SKIP_TASKBAR");
  atoms_.net_wm_state_skip_pager = Intern(display_, "_NET_WM_STATE_SKIP_PAGER");
  atoms_.net_wm_window_opacity = Intern(display_, "_NET_WM_WINDOW_OPACITY");
  atoms_.net_wm_icon = Intern(display_, "_NET_WM_ICON");
  atoms_.net_wm_name = Intern(display_, "_NET_WM_NAME");
  atoms_.net_wm_pid = Intern(display_, "_NET_WM_PID");
  atoms_.net_wm_window_type = Intern(display_, "_NET_WM_WINDOW_TYPE");
  atoms_.net_wm_window_type_normal = Intern(display_, "_NET_WM_WINDOW_TYPE_NORMAL");
  atoms_.net_wm_window_type_notification = Intern(display_, "_NET_WM_WINDOW_TYPE_NOTIFICATION");
  atoms_.net_active_window = Intern(display_, "_NET_ACTIVE_WINDOW");
  atoms_.xwayland_may_grab_keyboard = Intern(display_, "_XWAYLAND_MAY_GRAB_KEYBOARD");
  atoms_.utf8_string = Intern(display_, "UTF8_STRING");

  source_ = g_source_new(&kXSourceFuncs, sizeof(XSource));
  auto* x_source = reinterpret_cast<XSource*>(source_);
  x_source->connection = this;
  x_source->poll_fd.fd = ConnectionNumber(display_);
  x_source->poll_fd.events = G_IO_IN | G_IO_HUP | G_IO_ERR;
  g_source_add_poll(source_, &x_source->poll_fd);
  g_source_set_can_recurse(source_, TRUE);
  g_source_attach(source_, nullptr);
}

XConnection::~XConnection() {
  g_source_destroy(source_);
  g_source_unref(source_);
  XCloseDisplay(display_);
}

void XConnection::AddHandler(Window window, XEventHandler& handler) {
  handlers_[window] = &handler;
}

void XConnection::RemoveHandler(Window window) {
  handlers_.erase(window);
}

void XConnection::SchedulePaint(XPaintable& window) {
  if (std::find(paints_due_.begin(), paints_due_.end(), &window) == paints_due_.end()) {
    paints_due_.push_back(&window);
  }
}

void XConnection::CancelPaint(XPaintable& window) {
  std::erase(paints_due_, &window);
}

void XConnection::PaintScheduled() {
  // A paint may ask for another (a window shown from a paint handler); that one waits for the
  // next turn.
  const std::vector<XPaintable*> due = std::move(paints_due_);
  paints_due_.clear();
  for (XPaintable* window : due) {
    window->PaintDamage();
  }
}

void XConnection::Flush() {
  // Left out when no request was made since the last one.
  if (XNextRequest(display_) == flushed_mark_) {
    return;
  }
  SendRequests(display_);
  flushed_mark_ = XNextRequest(display_);
}

int XConnection::ReadIfSomethingCameIn() {
  if (LastKnownRequestProcessed(display_) == read_mark_) {
    return 0;
  }
  const int queued = XEventsQueued(display_, QueuedAfterReading);
  read_mark_ = LastKnownRequestProcessed(display_);
  return queued;
}

void XConnection::DispatchQueued(Read read) {
  // One read of what the socket holds; events that a handler's own round trips bring in
  // land in the queue and are dispatched in the same turn.
  if (read == Read::kSocket) {
    XEventsQueued(display_, QueuedAfterReading);
    read_mark_ = LastKnownRequestProcessed(display_);
  }
  while (XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    const auto it = handlers_.find(event.xany.window);
    if (it != handlers_.end()) {
      it->second->HandleEvent(event);
    }
  }
}

}  // namespace kt::gtk
