#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

#include <cstdint>

#include "platform/linux/x11/x_connection.h"
#include "platform/presence_api.h"

namespace kt::gtk {

// Idleness on an X server, from the SYNC extension's IDLETIME counter: one alarm when the time
// since the last input passes the threshold, one when input brings it back below. The server
// sends either as an event, so watching costs no wake-up while nothing happens.
// Implements: the idle reason of the presence port on every X11 desktop, and under XWayland
// for X11 programs' input only. Cannot: see a program that holds the screen awake other than by
// resetting the X screen saver (which resets the counter), or input that the X server never
// sees (Wayland programs' input under XWayland).
class XIdleWatch : public PresenceApi, public XEventHandler {
 public:
  // Whether the server has the counter: a few round trips, for the choice at start-up.
  static bool Offered(XConnection& connection);

  explicit XIdleWatch(XConnection& connection,
                      std::int64_t threshold_ms = PresenceApi::kIdleThresholdMs);
  XIdleWatch(const XIdleWatch&) = delete;
  XIdleWatch& operator=(const XIdleWatch&) = delete;
  ~XIdleWatch() override;

  // Whether the server has the counter and the alarms could be set; false before Watch.
  bool active() const { return away_alarm_ != None; }

  // PresenceApi:
  void Watch(PresenceListener* listener) override;
  // XEventHandler: an alarm's event, which names the alarm where other events name a window.
  void HandleEvent(const XEvent& event) override;

 private:
  bool SetAlarms();
  void ClearAlarms();

  XConnection& connection_;
  std::int64_t threshold_ms_;
  PresenceListener* listener_ = nullptr;
  int event_base_ = 0;
  bool told_unavailable_ = false;
  XSyncAlarm away_alarm_ = None;
  XSyncAlarm back_alarm_ = None;
};

}  // namespace kt::gtk
