#include "platform/gtk/wayland/layer_window_system.h"

#include "platform/gtk/wayland/layer_form_window.h"
#include "platform/gtk/wayland/layer_surface.h"

namespace kt::gtk {

LayerWindowSystem::LayerWindowSystem(XWindowSystem& x_windows, WaylandConnection& connection)
    : x_windows_(x_windows), connection_(connection) {}

std::unique_ptr<FormWindow> LayerWindowSystem::CreateFormWindow(const FormWindowSpec& spec,
                                                                FormWindowEvents& events) {
  return std::make_unique<LayerFormWindow>(
      x_windows_.CreateFormWindow(spec, events),
      std::make_unique<LayerSurface>(connection_, x_windows_.text(), x_windows_.scale(), events));
}

ScreenMetrics LayerWindowSystem::PrimaryScreen() const {
  return x_windows_.PrimaryScreen();
}

void LayerWindowSystem::ShowMessageBox(std::string_view text) {
  x_windows_.ShowMessageBox(text);
}

}  // namespace kt::gtk
