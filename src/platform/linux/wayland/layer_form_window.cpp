#include "platform/linux/wayland/layer_form_window.h"

#include <utility>

#include "platform/linux/process/ui_watchdog.h"

namespace kt::gtk {

LayerFormWindow::LayerFormWindow(std::unique_ptr<FormWindow> x_window,
                                 std::unique_ptr<OverlaySurface> overlay)
    : x_window_(std::move(x_window)), layer_(std::move(overlay)) {}

LayerFormWindow::~LayerFormWindow() {
  CancelPanelShow();
}

void LayerFormWindow::Show() {
  if (shown_) {
    return;
  }
  shown_ = true;
  // At the highest priority, so the panel comes before anything else the loop does.
  panel_show_source_ = g_idle_add_full(G_PRIORITY_HIGH, ShowPanel, this, nullptr);
  if (on_shown_changed) {
    on_shown_changed(true);
  }
}

gboolean LayerFormWindow::ShowPanel(gpointer self) {
  auto* window = static_cast<LayerFormWindow*>(self);
  window->panel_show_source_ = 0;
  if (window->shown_ && !window->on_layer_ && !window->mapped_) {
    window->mapped_ = true;
    // On the primary monitor's output, where the form's corner is.
    window->layer_->Maximize();
    window->layer_->Map();
  }
  return G_SOURCE_REMOVE;
}

void LayerFormWindow::CancelPanelShow() {
  if (panel_show_source_ != 0) {
    g_source_remove(panel_show_source_);
    panel_show_source_ = 0;
  }
}

void LayerFormWindow::Activate() {
  if (!shown_ || on_layer_) {
    return;
  }
  // Taken once the surface shows; ended by Hide.
  layer_->SetTakesFocus(true);
}

void LayerFormWindow::SetDialogUp(bool up) {
  layer_->SetBelowWindows(up);
}

void LayerFormWindow::Hide() {
  if (!shown_) {
    return;
  }
  shown_ = false;
  on_layer_ = false;
  mapped_ = false;
  StopWatching();
  CancelPanelShow();
  layer_->SetTakesFocus(false);
  layer_->Unmap();
  if (on_shown_changed) {
    on_shown_changed(false);
  }
}

bool LayerFormWindow::PrepareFirstFrame() {
  // A rest begins on the overlay; a form shown already has painted.
  return shown_ || layer_->PrepareFirstFrame();
}

void LayerFormWindow::SetBounds(const RectF& bounds) {
  x_window_->SetBounds(bounds);
}

void LayerFormWindow::Maximize() {
  x_window_->Maximize();
  layer_->Maximize();
}

void LayerFormWindow::SetTopmost() {
  x_window_->SetTopmost();  // the overlay layer is above everything always
}

void LayerFormWindow::SetSkipTaskbar() {
  x_window_->SetSkipTaskbar();  // layer surfaces are on no task bar
}

void LayerFormWindow::SetOpacity(std::uint8_t alpha) {
  x_window_->SetOpacity(alpha);
  layer_->SetOpacity(alpha);
}

void LayerFormWindow::Invalidate(const RectF& rect) {
  x_window_->Invalidate(rect);
  layer_->Invalidate(rect);
}

void LayerFormWindow::SetCursor(CursorShape shape) {
  x_window_->SetCursor(shape);
  layer_->SetCursor(shape);
}

void LayerFormWindow::SetToolTip(std::string_view /*text*/) {
  // The X window's tooltip would come up at the unmapped window's place, and stay up over
  // whatever the pointer moves on to; a layer surface has none.
}

bool LayerFormWindow::GrabKeyboard() {
  if (!shown_) {
    return false;
  }
  if (!on_layer_) {
    // A rest, or the panel closed during one: the same surface goes on the overlay layer.
    on_layer_ = true;
    mapped_ = true;
    CancelPanelShow();
    layer_->SetTakesFocus(false);
  }
  // Made again after the compositor closed it (its output went away).
  layer_->SetHoldsKeyboard(true);
  layer_->Map();
  const bool held = layer_->HasKeyboard();
  if (held && !watched_ && watchdog != nullptr) {
    watched_ = true;
    watchdog->KeyboardHeld();
  }
  return held;
}

void LayerFormWindow::StopWatching() {
  if (watched_) {
    watched_ = false;
    watchdog->KeyboardReleased();
  }
}

void LayerFormWindow::ReleaseKeyboard() {
  if (!on_layer_) {
    return;
  }
  on_layer_ = false;
  StopWatching();
  layer_->SetHoldsKeyboard(false);
  if (shown_) {
    // The panel opened over a rest: the form goes on showing, as the panel, with the keys.
    layer_->SetTakesFocus(true);
  } else {
    layer_->Unmap();
  }
}

KeyboardHoldProblem LayerFormWindow::HoldProblem() const {
  return on_layer_ && layer_->KeyboardRefused() ? KeyboardHoldProblem::kNoKeyboardFocus
                                                : KeyboardHoldProblem::kNone;
}

}  // namespace kt::gtk
