/*
 * Maps a surface on one output and paints it opaque black, dimmed only when frames are composed.
 */
#include "platform/linux/wayland/layer_shade.h"

namespace kt::gtk {

LayerShade::LayerShade(WaylandConnection& connection,
                       PangoText& text,
                       wl_output* output,
                       std::uint8_t alpha)
    : surface_(connection, text, 1.0, *this) {
  // Must precede Map, which reads the output only while creating the layer surface.
  surface_.SetOutput(output);
  surface_.SetOpacity(alpha);
  surface_.Map();
}

void LayerShade::OnPaint(Painter& painter, const RectF& dirty) {
  painter.FillRect(dirty, Color{0, 0, 0});
}

}  // namespace kt::gtk
