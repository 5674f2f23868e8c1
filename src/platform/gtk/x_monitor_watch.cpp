#include "platform/gtk/x_monitor_watch.h"

#include <X11/extensions/Xrandr.h>

namespace kt::gtk {

namespace {

constexpr int kLayoutEvents =
    RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask;
// Half a second, so that a change without an event is followed within a second.
constexpr guint kPollMilliseconds = 500;

}  // namespace

XMonitorWatch::XMonitorWatch(XConnection& connection, std::function<void()> changed)
    : connection_(connection), changed_(std::move(changed)) {
  poll_source_ = g_timeout_add(kPollMilliseconds, Poll, this);
  int error_base = 0;
  if (!XRRQueryExtension(connection_.display(), &event_base_, &error_base)) {
    event_base_ = -1;
    return;
  }
  connection_.AddHandler(connection_.root(), *this);
  XRRSelectInput(connection_.display(), connection_.root(), kLayoutEvents);
  XFlush(connection_.display());
}

XMonitorWatch::~XMonitorWatch() {
  if (report_source_ != 0) {
    g_source_remove(report_source_);
  }
  g_source_remove(poll_source_);
  if (event_base_ >= 0) {
    XRRSelectInput(connection_.display(), connection_.root(), 0);
    connection_.RemoveHandler(connection_.root());
    XFlush(connection_.display());
  }
}

void XMonitorWatch::HandleEvent(const XEvent& event) {
  if (event.type == event_base_ + RRScreenChangeNotify) {
    // Keeps Xlib's idea of the screen's size current.
    XEvent copy = event;
    XRRUpdateConfiguration(&copy);
  } else if (event.type != event_base_ + RRNotify) {
    return;
  }
  if (report_source_ == 0) {
    report_source_ = g_idle_add(Report, this);
  }
}

gboolean XMonitorWatch::Poll(gpointer self) {
  auto* watch = static_cast<XMonitorWatch*>(self);
  if (watch->report_source_ == 0) {
    watch->report_source_ = g_idle_add(Report, watch);
  }
  return G_SOURCE_CONTINUE;
}

gboolean XMonitorWatch::Report(gpointer self) {
  auto* watch = static_cast<XMonitorWatch*>(self);
  watch->report_source_ = 0;
  watch->changed_();
  return G_SOURCE_REMOVE;
}

}  // namespace kt::gtk
