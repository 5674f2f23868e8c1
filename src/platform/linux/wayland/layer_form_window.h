#pragma once

#include <glib.h>

#include <functional>
#include <memory>

#include "platform/linux/wayland/overlay_surface.h"
#include "platform/window_system.h"

namespace kt::gtk {

class UiWatchdog;

// A form's window on a Wayland compositor with a layer shell: the form is a layer-shell
// surface, never its X window (which a tiling compositor would make a tile of, and on which
// sway loses the form's opacity). The rest screen, while it holds the keyboard, is on the
// overlay layer, where no window and no focus change can cover it or take the keys from it;
// the settings panel is above the windows, at the form's opacity over the desktop, with the
// keyboard once activated (so that Esc closes it), and below them while a dialog of the
// program is up, so that the dialog (an ordinary window) shows above it and gets the keys.
// The X window stays unmapped: it is the dialogs' owner and the hook's handle.
// What a shown form is, is settled by the end of the handler that shows it: a form whose
// keyboard is asked for before then comes up on the overlay layer at once.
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
  // Called by Show and Hide when the form's shown state changes.
  std::function<void(bool)> on_shown_changed;

  // The program's dialogs, when the first opens and the last closes: while one is up, the
  // panel stands below the windows and leaves it the keyboard.
  void SetDialogUp(bool up);

  // While hidden, a moment before a rest: the overlay paints its first frame off screen. False
  // when it could not, and the pictures are left as they are.
  bool PrepareFirstFrame();

 private:
  static gboolean ShowPanel(gpointer self);
  void CancelPanelShow();
  void StopWatching();

  std::unique_ptr<FormWindow> x_window_;
  std::unique_ptr<OverlaySurface> layer_;
  bool shown_ = false;
  bool on_layer_ = false;  // the keyboard was asked for since the form was shown
  bool mapped_ = false;    // the surface was asked for since the form was shown
  guint panel_show_source_ = 0;
  bool watched_ = false;  // the watchdog was told that the keyboard is held
};

}  // namespace kt::gtk
