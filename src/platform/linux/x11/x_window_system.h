#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/cairo/pango_text.h"
#include "platform/linux/pixbuf/pictures_while_shown.h"
#include "platform/linux/x11/x_connection.h"
#include "platform/window_system.h"

namespace kt::gtk {

class PixbufImageApi;
class UiWatchdog;
class XFormWindow;
class XMonitorWatch;
class XShadeWindow;

// The forms' windows on the program's own X connection, the primary monitor and the display's
// scaling (Xft.dpi), and the message boxes (GTK, on first need). The monitors are XRandR's,
// and the rest screen's shades plain X windows over them. X has one scale for the whole
// screen, so every monitor is taken at the display's.
class XWindowSystem : public WindowSystem {
 public:
  // `writing`: that of the catalogue in use, for the face of the forms' texts.
  explicit XWindowSystem(XConnection& connection, TextWriting writing = TextWriting::kChinese);
  XWindowSystem(const XWindowSystem&) = delete;
  XWindowSystem& operator=(const XWindowSystem&) = delete;
  ~XWindowSystem() override;

  std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                               FormWindowEvents& events) override;
  ScreenMetrics PrimaryScreen() const override;
  void ShowMessageBox(std::string_view text) override;
  std::optional<std::vector<MonitorArea>> Monitors() const override;
  std::unique_ptr<ShadeWindow> CreateShade(const MonitorArea& area, std::uint8_t alpha) override;
  void WatchMonitors(std::function<void()> changed) override;
  void PrepareToShow() override;

  // Lets the pictures' pixels go once no form shows (when the loop first runs, and right after
  // the handler that hid the last one, so that a picture it decoded goes too); PrepareToShow's
  // off-screen paint, or at the latest the first paint, decodes them again: the hidden program
  // then holds none of the artwork. `images` outlives this.
  void KeepPicturesOnlyWhileShown(PixbufImageApi& images) { pictures_.KeepOnlyWhileShown(images); }

  // The display's factor, dpi / 96.
  double scale() const { return scale_; }
  PangoText& text() { return text_; }
  // Given to every form window made from now on; may be null. Outlives the windows.
  void set_watchdog(UiWatchdog* watchdog) { watchdog_ = watchdog; }
  // The main form's window (the first made), which message boxes belong to; null before.
  XFormWindow* main_window() const { return main_window_; }

 private:
  XConnection& connection_;
  int dpi_;
  double scale_;
  PangoText text_;
  XFormWindow* main_window_ = nullptr;
  class TrackedShade;
  std::unique_ptr<XMonitorWatch> monitor_watch_;  // while shades show
  std::vector<XShadeWindow*> shades_;             // those that live
  UiWatchdog* watchdog_ = nullptr;
  std::set<std::string> open_boxes_;  // the texts of the message boxes still up
  PicturesWhileShown pictures_;
};

}  // namespace kt::gtk
