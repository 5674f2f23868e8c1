#pragma once

#include <glib.h>

#include <functional>
#include <memory>

#include "platform/linux/wayland/overlay_surface.h"
#include "platform/window_system.h"

namespace kt::gtk {

class UiWatchdog;

// A form's window on a Wayland compositor with a layer shell: the rest screen, while it holds
// the keyboard, is a layer-shell overlay surface, which no window and no focus change can
// cover or take the keys from; otherwise (the settings panel, and the dialogs it opens over
// itself) the form is its X window through XWayland, as on X11.
// Which of the two a shown form is, is settled by the end of the handler that shows it: a
// form whose keyboard is asked for before then never maps its X window, since a window
// mapped and withdrawn at once stays behind as a tile on a tiling compositor.
class LayerFormWindow : public FormWindow {
 public:
  LayerFormWindow(std::unique_ptr<FormWindow> x_window, std::unique_ptr<OverlaySurface> overlay);
  LayerFormWindow(const LayerFormWindow&) = delete;
  LayerFormWindow& operator=(const LayerFormWindow&) = delete;
  ~LayerFormWindow() override;

  void Show() override;
  void Activate() override;
  void Hide() override;
  void SetBounds(const RectF& bounds) override;
  void Maximize() override;
  void SetTopmost() override;
  void SetSkipTaskbar() override;
  void SetOpacity(std::uint8_t alpha) override;
  void Invalidate(const RectF& rect) override;
  void SetCursor(CursorShape shape) override;
  void SetToolTip(std::string_view text) override;
  bool GrabKeyboard() override;
  void ReleaseKeyboard() override;
  // On the overlay: the compositor showed it and did not give it the keyboard.
  KeyboardHoldProblem HoldProblem() const override;
  std::uintptr_t NativeHandle() const override { return x_window_->NativeHandle(); }

  // Told when the overlay's hold on the keyboard starts and ends; null: none.
  UiWatchdog* watchdog = nullptr;
  // Called by Show and Hide when the form's shown state changes, whichever of the two shows
  // it: a rest screen on the overlay never maps its X window, and the panel's X window goes
  // when a rest goes on on the overlay.
  std::function<void(bool)> on_shown_changed;

  // While hidden, a moment before a rest: the overlay paints its first frame off screen. False
  // when it could not, and the pictures are left as they are.
  bool PrepareFirstFrame();

 private:
  static gboolean ShowXWindow(gpointer self);
  void CancelXShow();
  void StopWatching();

  std::unique_ptr<FormWindow> x_window_;
  std::unique_ptr<OverlaySurface> layer_;
  bool shown_ = false;
  bool on_layer_ = false;  // the keyboard was asked for since the form was shown
  bool x_shown_ = false;
  bool activate_on_show_ = false;  // Activate came before the X window was mapped
  guint x_show_source_ = 0;
  bool watched_ = false;  // the watchdog was told that the keyboard is held
};

}  // namespace kt::gtk
