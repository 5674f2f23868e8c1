#pragma once

#include <cstdint>

#include "platform/linux/x11/window_opacity.h"
#include "platform/linux/x11/x_connection.h"
#include "platform/window_system.h"

namespace kt::gtk {

// A shade over one monitor during a rest: a plain black X window with the form's hints
// (undecorated through _MOTIF_WM_HINTS, full-screen and kept above, off the task bar and
// pager, _NET_WM_WINDOW_OPACITY, written again after the map, for mutter) placed on its monitor
// before the map, so that the window manager makes it full-screen there. Its WM_HINTS refuse the
// input focus, so the rest screen keeps it and its keyboard grab. It selects the pointer's buttons,
// so a click there stops at it and reaches no window beneath; the pointer may still move over it.
// The map and the unmap are left in the connection's queue for the next flush. Class
// "monitor-shade", "korvel-tavio": not the form's instance name, so tools that look for the rest
// screen by its class do not take a shade for it.
class XShadeWindow : public ShadeWindow, private XEventHandler {
 public:
  XShadeWindow(XConnection& connection, const MonitorArea& area, std::uint8_t alpha);
  XShadeWindow(const XShadeWindow&) = delete;
  XShadeWindow& operator=(const XShadeWindow&) = delete;
  ~XShadeWindow() override;

  // After the layout may have changed: a shade that the window manager moved off its monitor
  // is made again over it.
  void KeepOnMonitor();

 private:
  void HandleEvent(const XEvent& event) override;
  void Make();
  void Destroy();

  XConnection& connection_;
  Display* display_;
  MonitorArea area_;
  std::uint8_t alpha_;
  Window window_ = 0;
  MapOpacityWriter opacity_writer_;
};

}  // namespace kt::gtk
