#pragma once

#include <cairo.h>
#include <glib.h>
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/linux/wayland/keyboard_focus_wait.h"
#include "platform/linux/wayland/overlay_surface.h"
#include "platform/linux/wayland/wayland_connection.h"
#include "platform/linux/x11/click_tracker.h"
#include "platform/window_system.h"

struct zwlr_layer_surface_v1;
struct zwp_keyboard_shortcuts_inhibitor_v1;

namespace kt::gtk {

class PangoText;

// A form drawn on a layer-shell surface anchored to all edges of the compositor's chosen
// output, over other surfaces' reserved zones. While it holds the keyboard (a rest) it is on
// the overlay layer, above every window, panel and full-screen program, with every key of the
// seat (the compositor's own shortcuts inhibited where it offers that); otherwise (the panel)
// on the top layer, above the windows, with the keyboard while it takes the focus, or on the
// bottom layer below the windows while a dialog of the program is up. The form paints into an
// image of its own, damaged areas only; each frame that image goes whole, at the form's
// opacity, into a shared-memory buffer that the compositor shows.
// Cannot: tooltips; the hand cursor is the cursor theme's, not the form's picture; keys other
// than Esc, Return, Backspace and Tab reach the form as nothing (no keymap is read).
class LayerSurface : public OverlaySurface, private WaylandSurfaceInput {
 public:
  // `primary_output` names the primary monitor's output for Maximize; null: none known.
  LayerSurface(WaylandConnection& connection,
               PangoText& text,
               double scale,
               FormWindowEvents& events,
               std::function<wl_output*()> primary_output = {});
  LayerSurface(const LayerSurface&) = delete;
  LayerSurface& operator=(const LayerSurface&) = delete;
  ~LayerSurface() override;

  // The compositor's first configure sizes the surface, and it is painted whole then.
  void Map() override;
  void Unmap() override;
  void SetHoldsKeyboard(bool hold) override;
  void SetTakesFocus(bool take) override;
  void SetBelowWindows(bool below) override;
  bool HasKeyboard() const override { return keyboard_focus_; }
  bool KeyboardRefused() const override;
  void SetOpacity(std::uint8_t alpha) override;
  void Invalidate(const RectF& rect) override;
  void SetCursor(CursorShape shape) override;
  void Maximize() override;
  // Paints into the image, and writes the shared-memory buffers once, that the first configure
  // of the same size then keeps, so that the first frames cost no more than later ones.
  // The size is the output's in the compositor's layout, or where that is not known the size
  // of the surface's last showing.
  bool PrepareFirstFrame() override;
  // The output the next Map puts the surface on; null (the default) lets the compositor choose.
  void SetOutput(wl_output* output) { output_ = output; }
  // From the next Map on: a surface of `width` x `height` (surface pixels) on the top layer,
  // below full-screen programs and the overlay, in the bottom-right corner of its output,
  // `right` and `bottom` pixels in from the edges (and clear of the zones that panels
  // reserve), that clicks pass through. Instead of the overlay over the whole output.
  void PlaceInCorner(int width, int height, int right, int bottom);

 private:
  friend struct LayerSurfaceListeners;
  struct Buffer {
    wl_buffer* buffer = nullptr;
    cairo_surface_t* image = nullptr;
    void* data = nullptr;
    std::size_t size = 0;
    bool busy = false;
    // What of the form's image this buffer has not been given yet (all of it when made).
    cairo_region_t* stale = nullptr;
  };

  void OnPointerEnter(double x, double y) override;
  void OnPointerMotion(double x, double y) override;
  void OnPointerLeave() override;
  void OnPointerButton(std::uint32_t button, bool pressed, std::uint32_t time_ms) override;
  void OnKeyboardFocus(bool focused) override;
  void OnKey(std::uint32_t key, bool pressed) override;

  void OnConfigure(std::uint32_t serial, std::uint32_t width, std::uint32_t height);
  void OnClosed();
  void OnBufferReleased(wl_buffer* buffer);
  void Resize(int width, int height);
  void PaintForm();
  void DropBuffers();
  Buffer* FreeBuffer();
  bool MakeBuffer(Buffer& buffer);
  void AddDamage(int left, int top, int width, int height);
  void SchedulePaint();
  static gboolean PaintSoon(gpointer self);
  void Paint();
  void ComposeFrame(Buffer& buffer);
  // Where the surface stands and what it does with the keyboard, from the three settings.
  std::uint32_t Layer() const;
  void ApplyKeyboard();
  void WaitForKeyboard();
  // A round trip whose answer tells that the compositor has handled what was asked before it.
  void SyncForFocus();
  void OnFocusSync();
  void StopWaitingForKeyboard();
  void ApplyLayer();
  void TakeKeyboardBack();

  WaylandConnection& connection_;
  PangoText& text_;
  double scale_;
  FormWindowEvents& events_;
  std::function<wl_output*()> primary_output_;
  wl_output* output_ = nullptr;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  zwp_keyboard_shortcuts_inhibitor_v1* inhibitor_ = nullptr;
  bool configured_ = false;
  int width_ = 0;                          // surface pixels; kept from the last showing
  int height_ = 0;                         // surface pixels
  cairo_surface_t* form_image_ = nullptr;  // the form as painted, opaque
  Buffer buffers_[2];
  cairo_region_t* damage_ = nullptr;        // of the form image, not painted yet
  cairo_region_t* frame_damage_ = nullptr;  // of the surface, not shown yet
  std::uint8_t alpha_ = 255;
  bool holds_keyboard_ = false;
  bool takes_focus_ = false;
  bool below_windows_ = false;
  std::uint32_t layer_shown_ = 0;  // the layer the compositor was last told
  bool keyboard_focus_ = false;
  CursorShape cursor_ = CursorShape::kArrow;
  ClickTracker clicks_;
  double pointer_x_ = 0;
  double pointer_y_ = 0;
  guint paint_source_ = 0;
  struct Corner {
    int width = 0;
    int height = 0;
    int right = 0;
    int bottom = 0;
  };
  std::optional<Corner> corner_;  // none: the overlay over the whole output
  KeyboardFocusWait focus_wait_;
  wl_callback* focus_sync_ = nullptr;  // the round trip after the first frame that asked
};

}  // namespace kt::gtk
