#include "platform/linux/wayland/layer_form_window.h"

#include <utility>

#include "platform/linux/process/ui_watchdog.h"

namespace kt::gtk {

LayerFormWindow::LayerFormWindow(std::unique_ptr<FormWindow> x_window,
                                 std::unique_ptr<OverlaySurface> overlay)
    : x_window_(std::move(x_window)), layer_(std::move(overlay)) {}

LayerFormWindow::~LayerFormWindow() {
  CancelXShow();
}

void LayerFormWindow::Show() {
  if (shown_) {
    return;
  }
  shown_ = true;
  // At the highest priority, so the X window comes before anything else the loop does.
  x_show_source_ = g_idle_add_full(G_PRIORITY_HIGH, ShowXWindow, this, nullptr);
  if (on_shown_changed) {
    on_shown_changed(true);
  }
}

gboolean LayerFormWindow::ShowXWindow(gpointer self) {
  auto* window = static_cast<LayerFormWindow*>(self);
  window->x_show_source_ = 0;
  if (window->shown_ && !window->on_layer_ && !window->x_shown_) {
    window->x_shown_ = true;
    window->x_window_->Show();
    if (window->activate_on_show_) {
      window->x_window_->Activate();
    }
  }
  window->activate_on_show_ = false;
  return G_SOURCE_REMOVE;
}

void LayerFormWindow::CancelXShow() {
  if (x_show_source_ != 0) {
    g_source_remove(x_show_source_);
    x_show_source_ = 0;
  }
}

void LayerFormWindow::Activate() {
  if (!shown_ || on_layer_) {
    return;
  }
  if (x_shown_) {
    x_window_->Activate();
  } else {
    activate_on_show_ = true;
  }
}

void LayerFormWindow::Hide() {
  if (!shown_) {
    return;
  }
  shown_ = false;
  on_layer_ = false;
  activate_on_show_ = false;
  StopWatching();
  CancelXShow();
  if (x_shown_) {
    x_shown_ = false;
    x_window_->Hide();
  }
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

void LayerFormWindow::SetToolTip(std::string_view text) {
  x_window_->SetToolTip(text);
}

bool LayerFormWindow::GrabKeyboard() {
  if (!shown_) {
    return false;
  }
  if (!on_layer_) {
    on_layer_ = true;
    CancelXShow();
    if (x_shown_) {
      // The panel closed during a rest: the rest screen goes on the layer.
      x_shown_ = false;
      x_window_->Hide();
    }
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
  layer_->Unmap();
  // The panel opened over a rest: the form goes on showing, as its X window.
  if (shown_ && !x_shown_) {
    x_shown_ = true;
    x_window_->Show();
  }
}

KeyboardHoldProblem LayerFormWindow::HoldProblem() const {
  return on_layer_ && layer_->KeyboardRefused() ? KeyboardHoldProblem::kNoKeyboardFocus
                                                : KeyboardHoldProblem::kNone;
}

}  // namespace kt::gtk
