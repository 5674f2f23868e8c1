#pragma once

#include <memory>
#include <string_view>

#include "platform/gtk/wayland/wayland_connection.h"
#include "platform/gtk/x_window_system.h"
#include "platform/window_system.h"

namespace kt::gtk {

// The forms' windows on a Wayland compositor that offers a layer shell: each form gets its X
// window from `x_windows` and a layer surface for its rest screen (LayerFormWindow); the
// screen's size, its scaling and the message boxes are X's, through XWayland.
class LayerWindowSystem : public WindowSystem {
 public:
  LayerWindowSystem(XWindowSystem& x_windows, WaylandConnection& connection);
  LayerWindowSystem(const LayerWindowSystem&) = delete;
  LayerWindowSystem& operator=(const LayerWindowSystem&) = delete;

  std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                               FormWindowEvents& events) override;
  ScreenMetrics PrimaryScreen() const override;
  void ShowMessageBox(std::string_view text) override;

 private:
  XWindowSystem& x_windows_;
  WaylandConnection& connection_;
};

}  // namespace kt::gtk
