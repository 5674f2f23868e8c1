#pragma once

#include <string_view>

#include "platform/painter.h"

namespace kt::ui {

// Passes every drawing call on with its coordinates moved by (dx, dy): how a frame draws
// its children, which are placed in the frame's own pixels.
class OffsetPainter : public Painter {
 public:
  OffsetPainter(Painter& inner, double dx, double dy) : inner_(inner), dx_(dx), dy_(dy) {}

  void FillRect(const RectF& rect, Color color) override { inner_.FillRect(Moved(rect), color); }
  void FillRoundedRect(const RectF& rect, double radius, Color color) override {
    inner_.FillRoundedRect(Moved(rect), radius, color);
  }
  void DrawLine(double x1, double y1, double x2, double y2, double width, Color color) override {
    inner_.DrawLine(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, width, color);
  }
  void DrawPicture(const PictureData& picture, const RectF& box) override {
    inner_.DrawPicture(picture, Moved(box));
  }
  void DrawText(std::string_view text,
                const FontSpec& font,
                Color color,
                double left,
                double top) override {
    inner_.DrawText(text, font, color, left + dx_, top + dy_);
  }

 private:
  RectF Moved(const RectF& rect) const {
    return {rect.left + dx_, rect.top + dy_, rect.width, rect.height};
  }

  Painter& inner_;
  double dx_;
  double dy_;
};

}  // namespace kt::ui
