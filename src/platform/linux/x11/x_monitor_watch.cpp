#include "platform/linux/x11/x_monitor_watch.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace kt::gtk {

namespace {

constexpr int kLayoutEvents =
    RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask;
// The check is due half a second after the last one and runs on the first turn of the main
// loop from then on (the tick's, a tenth of a second later at most); only when no turn comes
// within the slack does the loop wake for it alone. So a change without an event is followed
// within a second.
constexpr std::int64_t kPollUs = 500'000;
constexpr std::int64_t kSlackUs = 300'000;

struct PollSource {
  GSource source;
  XMonitorWatch* watch;
};

}  // namespace

XMonitorWatch::XMonitorWatch(XConnection& connection, std::function<void()> changed)
    : connection_(connection), changed_(std::move(changed)) {
  static GSourceFuncs funcs = {PollPrepare, PollCheck, PollDispatch, nullptr, nullptr, nullptr};
  next_poll_us_ = g_get_monotonic_time() + kPollUs;
  poll_source_ = g_source_new(&funcs, sizeof(PollSource));
  reinterpret_cast<PollSource*>(poll_source_)->watch = this;
  g_source_set_name(poll_source_, "monitor layout check");
  g_source_attach(poll_source_, nullptr);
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
  g_source_destroy(poll_source_);
  g_source_unref(poll_source_);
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

gboolean XMonitorWatch::PollPrepare(GSource* source, gint* timeout) {
  const XMonitorWatch& watch = *reinterpret_cast<PollSource*>(source)->watch;
  const std::int64_t now = g_source_get_time(source);
  if (now >= watch.next_poll_us_) {
    *timeout = 0;
    return TRUE;
  }
  // The latest moment, not the earliest: a turn of the loop before it runs the check.
  const std::int64_t wait_us = watch.next_poll_us_ + kSlackUs - now;
  *timeout = static_cast<gint>(std::min<std::int64_t>(wait_us / 1000 + 1, G_MAXINT));
  return FALSE;
}

gboolean XMonitorWatch::PollCheck(GSource* source) {
  const XMonitorWatch& watch = *reinterpret_cast<PollSource*>(source)->watch;
  return g_source_get_time(source) >= watch.next_poll_us_;
}

gboolean XMonitorWatch::PollDispatch(GSource* source, GSourceFunc, gpointer) {
  XMonitorWatch& watch = *reinterpret_cast<PollSource*>(source)->watch;
  watch.next_poll_us_ = g_source_get_time(source) + kPollUs;
  if (watch.report_source_ == 0) {
    watch.report_source_ = g_idle_add(Report, &watch);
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
