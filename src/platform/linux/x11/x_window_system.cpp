#include "platform/linux/x11/x_window_system.h"

#include "platform/linux/gtk/gtk_message_box.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"
#include "platform/linux/x11/display_scale.h"
#include "platform/linux/x11/primary_monitor.h"
#include "platform/linux/x11/x_form_window.h"
#include "platform/linux/x11/x_monitor_watch.h"
#include "platform/linux/x11/x_monitors.h"
#include "platform/linux/x11/x_shade_window.h"

namespace kt::gtk {

// A shade that the window system can reach while it lives.
class XWindowSystem::TrackedShade : public XShadeWindow {
 public:
  TrackedShade(XWindowSystem& system, const MonitorArea& area, std::uint8_t alpha)
      : XShadeWindow(system.connection_, area, alpha), system_(system) {
    system_.shades_.push_back(this);
  }
  ~TrackedShade() override { std::erase(system_.shades_, this); }
  TrackedShade(const TrackedShade&) = delete;
  TrackedShade& operator=(const TrackedShade&) = delete;

 private:
  XWindowSystem& system_;
};

XWindowSystem::XWindowSystem(XConnection& connection, TextWriting writing)
    : connection_(connection),
      dpi_(DisplayDpi(connection.display())),
      scale_(static_cast<double>(dpi_) / kBaseDpi),
      text_(writing) {}

XWindowSystem::~XWindowSystem() = default;

std::unique_ptr<FormWindow> XWindowSystem::CreateFormWindow(const FormWindowSpec& spec,
                                                            FormWindowEvents& events) {
  auto window = std::make_unique<XFormWindow>(connection_, text_, scale_, spec, events);
  window->on_shown_changed = [this](bool shown) { pictures_.OnFormShown(shown); };
  window->watchdog = watchdog_;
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
  // A failure that comes back every rest (a bad picture in the list) keeps one box up, not a
  // pile of them.
  std::string message(text);
  if (!open_boxes_.insert(message).second) {
    return;
  }
  if (!GtkMessageBox::Show(message, owner, [this, message] { open_boxes_.erase(message); })) {
    open_boxes_.erase(message);
  }
}

std::optional<std::vector<MonitorArea>> XWindowSystem::Monitors() const {
  return ReadMonitors(connection_.display());
}

std::unique_ptr<ShadeWindow> XWindowSystem::CreateShade(const MonitorArea& area,
                                                        std::uint8_t alpha) {
  return std::make_unique<TrackedShade>(*this, area, alpha);
}

void XWindowSystem::WatchMonitors(std::function<void()> changed) {
  monitor_watch_.reset();
  if (changed) {
    // Two changes in a row that end where they began read as no change, though the window
    // manager may have moved a shade on the way; so the shades check where they stand.
    monitor_watch_ =
        std::make_unique<XMonitorWatch>(connection_, [this, changed = std::move(changed)] {
          changed();
          for (XShadeWindow* shade : shades_) {
            shade->KeepOnMonitor();
          }
        });
  }
}

}  // namespace kt::gtk

namespace kt::gtk {

void XWindowSystem::PrepareToShow() {
  // The off-screen paint decodes again just the pictures the rest screen draws; the panel's
  // stay let go.
  if (main_window_ != nullptr) {
    main_window_->PrepareFirstPaint();
  } else {
    pictures_.MakePixels();
  }
}

}  // namespace kt::gtk
