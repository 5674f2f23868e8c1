#pragma once

#include <cstdint>

#include "platform/linux/wayland/layer_surface.h"
#include "platform/window_system.h"

namespace kt::gtk {

// A monitor's shade during a rest on a compositor with a layer shell: a black overlay on that
// output, at the rest screen's opacity, above every window; it takes no key, and the clicks on
// it go nowhere.
class LayerShade : public ShadeWindow, private FormWindowEvents {
 public:
  LayerShade(WaylandConnection& connection, PangoText& text, wl_output* output, std::uint8_t alpha);
  LayerShade(const LayerShade&) = delete;
  LayerShade& operator=(const LayerShade&) = delete;
  ~LayerShade() override = default;

 private:
  void OnPaint(Painter& painter, const RectF& dirty) override;
  void OnPointerMove(double, double) override {}
  void OnClick(PointerButton, double, double) override {}
  void OnDoubleClick(PointerButton, double, double) override {}
  void OnKeyPress(char32_t) override {}
  void OnCloseRequest() override {}

  LayerSurface surface_;
};

}  // namespace kt::gtk
