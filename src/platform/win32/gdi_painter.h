#pragma once

#include "platform/win32/windows_headers.h"

#include <string_view>

#include "platform/painter.h"
#include "platform/win32/gdi_fonts.h"

namespace kt::win32 {

// Draws a form's paint into a GDI device context (the window's back buffer): form pixels in,
// device pixels out, scaled by the display's factor. Pictures must be GdiPictures; anything
// else draws nothing. The context's clipping is the caller's.
class GdiPainter : public Painter {
 public:
  GdiPainter(HDC dc, GdiFonts& fonts);

  void FillRect(const RectF& rect, Color color) override;
  void FillRoundedRect(const RectF& rect, double radius, Color color) override;
  void DrawLine(double x1, double y1, double x2, double y2, double width, Color color) override;
  void DrawPicture(const PictureData& picture, const RectF& box) override;
  void DrawText(std::string_view text,
                const FontSpec& font,
                Color color,
                double left,
                double top) override;

 private:
  void FillDeviceRect(RECT rect, Color color);

  HDC dc_;
  GdiFonts& fonts_;
  const DisplayScale& scale_;
};

}  // namespace kt::win32
