/*
 * Splits the work of a window system between X and Wayland: X supplies the metrics, monitor list
 * and message boxes, while the Wayland connection carries what is drawn over the screen. A form
 * pairs an X window with a layer surface, and the first form made becomes the main window, which
 * SetDialogUp and PrepareToShow act on. Both do without it when no form exists yet.
 */
#include "platform/linux/wayland/layer_window_system.h"

#include "platform/linux/wayland/layer_form_window.h"
#include "platform/linux/wayland/layer_notice.h"
#include "platform/linux/wayland/layer_shade.h"
#include "platform/linux/wayland/layer_surface.h"
#include "platform/linux/wayland/primary_output.h"

namespace kt::gtk {

LayerWindowSystem::LayerWindowSystem(XWindowSystem& x_windows, WaylandConnection& connection)
    : x_windows_(x_windows), connection_(connection) {}

std::unique_ptr<FormWindow> LayerWindowSystem::CreateFormWindow(const FormWindowSpec& spec,
                                                                FormWindowEvents& events) {
  if (spec.role == WindowRole::kNotice) {
    return std::make_unique<LayerNotice>(x_windows_, connection_, events);
  }
  // The rest screen goes on the primary monitor's output, the one the shades leave free.
  auto primary_output = [this] { return PrimaryOutput(x_windows_, connection_); };
  auto window = std::make_unique<LayerFormWindow>(
      x_windows_.CreateFormWindow(spec, events),
      std::make_unique<LayerSurface>(connection_, x_windows_.text(), x_windows_.scale(), events,
                                     primary_output));
  // The pointer is read here once: a watchdog set later does not reach forms already made.
  window->watchdog = watchdog_;
  // The callback captures this object, which therefore has to outlive the windows it returns.
  window->on_shown_changed = [this](bool shown) { pictures_.OnFormShown(shown); };
  if (main_window_ == nullptr) {
    main_window_ = window.get();
  }
  return window;
}

ScreenMetrics LayerWindowSystem::PrimaryScreen() const {
  return x_windows_.PrimaryScreen();
}

void LayerWindowSystem::ShowMessageBox(std::string_view text) {
  x_windows_.ShowMessageBox(text);
}

std::optional<std::vector<MonitorArea>> LayerWindowSystem::Monitors() const {
  return x_windows_.Monitors();
}

std::unique_ptr<ShadeWindow> LayerWindowSystem::CreateShade(const MonitorArea& area,
                                                            std::uint8_t alpha) {
  // The match is by the area's top-left corner, its size playing no part.
  wl_output* output = connection_.OutputAt(area.left, area.top);
  if (output == nullptr) {
    return nullptr;
  }
  return std::make_unique<LayerShade>(connection_, x_windows_.text(), output, alpha);
}

void LayerWindowSystem::WatchMonitors(std::function<void()> changed) {
  x_windows_.WatchMonitors(std::move(changed));
}

void LayerWindowSystem::SetDialogUp(bool up) {
  if (main_window_ != nullptr) {
    main_window_->SetDialogUp(up);
  }
}

void LayerWindowSystem::PrepareToShow() {
  if (main_window_ == nullptr || !main_window_->PrepareFirstFrame()) {
    pictures_.MakePixels();
  }
}

}  // namespace kt::gtk
