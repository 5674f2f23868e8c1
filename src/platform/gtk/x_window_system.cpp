#include "platform/gtk/x_window_system.h"

#include "platform/gtk/display_scale.h"
#include "platform/gtk/gtk_message_box.h"
#include "platform/gtk/primary_monitor.h"
#include "platform/gtk/x_form_window.h"
#include "platform/gtk/x_monitor_watch.h"
#include "platform/gtk/x_monitors.h"
#include "platform/gtk/x_shade_window.h"

namespace kt::gtk {

XWindowSystem::XWindowSystem(XConnection& connection)
    : connection_(connection),
      dpi_(DisplayDpi(connection.display())),
      scale_(static_cast<double>(dpi_) / kBaseDpi) {}

XWindowSystem::~XWindowSystem() = default;

std::unique_ptr<FormWindow> XWindowSystem::CreateFormWindow(const FormWindowSpec& spec,
                                                            FormWindowEvents& events) {
  auto window = std::make_unique<XFormWindow>(connection_, text_, scale_, spec, events);
  if (main_window_ == nullptr) {
    main_window_ = window.get();
  }
  return window;
}

ScreenMetrics XWindowSystem::PrimaryScreen() const {
  const MonitorRect monitor = PrimaryMonitor(connection_.display());
  return {monitor.width, monitor.height, dpi_};
}

void XWindowSystem::ShowMessageBox(std::string_view text) {
  // The box belongs to the main form, the rest screen, whose window is kept above all others.
  const Window owner =
      main_window_ != nullptr ? static_cast<Window>(main_window_->NativeHandle()) : None;
  XFlush(connection_.display());
  GtkMessageBox::Show(text, owner);
}

std::optional<std::vector<MonitorArea>> XWindowSystem::Monitors() const {
  return ReadMonitors(connection_.display());
}

std::unique_ptr<ShadeWindow> XWindowSystem::CreateShade(const MonitorArea& area,
                                                        std::uint8_t alpha) {
  return std::make_unique<XShadeWindow>(connection_, area, alpha);
}

void XWindowSystem::WatchMonitors(std::function<void()> changed) {
  monitor_watch_.reset();
  if (changed) {
    monitor_watch_ = std::make_unique<XMonitorWatch>(connection_, std::move(changed));
  }
}

}  // namespace kt::gtk
