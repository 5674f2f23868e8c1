#pragma once

#include <cstdint>
#include <string_view>

#include "platform/linux/wayland/layer_surface.h"
#include "platform/window_system.h"

namespace kt::gtk {

class XWindowSystem;

// The notice before a rest on a compositor with a layer shell: a small surface of the top
// layer in the bottom-right corner of the primary monitor's output, as far in from its edges
// as the form's bounds put it, with no keyboard interactivity and an empty input region, so
// that it never takes the keys and clicks reach what lies under it. No X window: XWayland
// would show one as a window that a tiling compositor makes a tile of.
// Cannot: tooltips, and a place other than that corner.
class LayerNotice : public FormWindow {
 public:
  LayerNotice(XWindowSystem& x_windows, WaylandConnection& connection, FormWindowEvents& events);
  LayerNotice(const LayerNotice&) = delete;
  LayerNotice& operator=(const LayerNotice&) = delete;
  ~LayerNotice() override = default;

  void Show() override;
  void Activate() override {}
  void Hide() override;
  void SetBounds(const RectF& bounds) override { bounds_ = bounds; }
  void Maximize() override {}
  void SetTopmost() override {}      // the top layer is above every window
  void SetSkipTaskbar() override {}  // layer surfaces are on no task bar
  void SetOpacity(std::uint8_t alpha) override { surface_.SetOpacity(alpha); }
  void Invalidate(const RectF& rect) override { surface_.Invalidate(rect); }
  void SetCursor(CursorShape shape) override { surface_.SetCursor(shape); }
  void SetToolTip(std::string_view) override {}
  bool GrabKeyboard() override { return false; }
  void ReleaseKeyboard() override {}
  std::uintptr_t NativeHandle() const override { return 0; }

 private:
  XWindowSystem& x_windows_;
  WaylandConnection& connection_;
  LayerSurface surface_;
  RectF bounds_;
  bool shown_ = false;
};

}  // namespace kt::gtk
