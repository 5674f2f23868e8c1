#pragma once

#include <glib.h>

#include <cstdint>
#include <functional>

#include "platform/linux/x11/x_connection.h"

namespace kt::gtk {

// Tells its owner when the monitor layout of the screen may have changed: XRandR's screen,
// CRTC and output change events on the root window, selected while the watch lives, and about
// twice a second besides, because monitors that a client defines (xrandr --setmonitor,
// --delmonitor) come and go without any event. A burst of events (one change of the layout
// sends several) gives one call, from the main loop once the events waiting have been read;
// the owner reads the layout again and compares. A watch lives only while shades show, so the
// checks cost nothing during work; and the timed check rides the turns of the main loop that
// the rest screen's tick makes anyway, so it adds no wake-up of its own.
class XMonitorWatch : private XEventHandler {
 public:
  XMonitorWatch(XConnection& connection, std::function<void()> changed);
  XMonitorWatch(const XMonitorWatch&) = delete;
  XMonitorWatch& operator=(const XMonitorWatch&) = delete;
  ~XMonitorWatch() override;

 private:
  void HandleEvent(const XEvent& event) override;
  static gboolean Report(gpointer self);
  static gboolean PollPrepare(GSource* source, gint* timeout);
  static gboolean PollCheck(GSource* source);
  static gboolean PollDispatch(GSource* source, GSourceFunc, gpointer);

  XConnection& connection_;
  std::function<void()> changed_;
  int event_base_ = -1;
  guint report_source_ = 0;
  GSource* poll_source_ = nullptr;
  std::int64_t next_poll_us_ = 0;  // monotonic
};

}  // namespace kt::gtk
