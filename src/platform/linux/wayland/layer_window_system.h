#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/linux/pixbuf/pictures_while_shown.h"
#include "platform/linux/wayland/wayland_connection.h"
#include "platform/linux/x11/x_window_system.h"
#include "platform/window_system.h"

namespace kt::gtk {

class LayerFormWindow;
class UiWatchdog;

// The forms' windows on a Wayland compositor that offers a layer shell: each form gets its X
// window from `x_windows`, which stays unmapped, and a layer surface that shows it
// (LayerFormWindow); the screen's size, its scaling, the monitors, the notice and the message
// boxes are X's, through XWayland.
class LayerWindowSystem : public WindowSystem {
 public:
  LayerWindowSystem(XWindowSystem& x_windows, WaylandConnection& connection);
  LayerWindowSystem(const LayerWindowSystem&) = delete;
  LayerWindowSystem& operator=(const LayerWindowSystem&) = delete;

  std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                               FormWindowEvents& events) override;
  ScreenMetrics PrimaryScreen() const override;
  void ShowMessageBox(std::string_view text) override;
  // XWayland's monitors, and a layer-shell shade on the output that lies where each is; where
  // none does, the monitor stays unshaded rather than get an X window that a tiling
  // compositor would make a tile of.
  std::optional<std::vector<MonitorArea>> Monitors() const override;
  std::unique_ptr<ShadeWindow> CreateShade(const MonitorArea& area, std::uint8_t alpha) override;
  void WatchMonitors(std::function<void()> changed) override;
  // The main form's overlay paints its first frame off screen, which decodes just the
  // pictures the rest screen draws; where it cannot, every picture is decoded.
  void PrepareToShow() override;

  // As XWindowSystem's, for these forms, which count as shown whether the overlay or the X
  // window shows them (a rest screen on the overlay never maps its X window): the pictures'
  // pixels go once no form shows, and the freed memory back to the system. Takes the place of
  // the X window system's; `images` outlives this.
  void KeepPicturesOnlyWhileShown(PixbufImageApi& images) { pictures_.KeepOnlyWhileShown(images); }
  // Told by each form's overlay when it holds the keyboard, as X's windows tell theirs.
  void set_watchdog(UiWatchdog* watchdog) { watchdog_ = watchdog; }
  // The dialogs' adapter, when the first of the program's dialogs opens and the last closes:
  // the panel's surface goes below the windows meanwhile, so that the dialog shows above it.
  void SetDialogUp(bool up);

 private:
  XWindowSystem& x_windows_;
  WaylandConnection& connection_;
  UiWatchdog* watchdog_ = nullptr;
  LayerFormWindow* main_window_ = nullptr;  // the first made: the rest screen's
  PicturesWhileShown pictures_;
};

}  // namespace kt::gtk
