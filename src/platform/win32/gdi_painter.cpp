#include "platform/win32/gdi_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/win32/gdi_picture.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

COLORREF ToColorRef(Color color) {
  return RGB(color.red, color.green, color.blue);
}

// Holds a bitmap selected into a temporary context for one copy; the bitmap itself is not deleted
// here.
class MemoryDc {
 public:
  MemoryDc(HDC compatible, HBITMAP bitmap)
      : dc_(CreateCompatibleDC(compatible)), old_(SelectObject(dc_, bitmap)) {}
  ~MemoryDc() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  // Declared before old_ because the bitmap is selected into it during initialisation.
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

GdiPainter::GdiPainter(HDC dc, GdiFonts& fonts) : dc_(dc), fonts_(fonts), scale_(fonts.Scale()) {}

void GdiPainter::FillDeviceRect(RECT rect, Color color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) {
    return;
  }
  // ExtTextOut with an opaque rectangle fills without making a brush.
  SetBkColor(dc_, ToColorRef(color));
  ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void GdiPainter::FillRect(const RectF& rect, Color color) {
  FillDeviceRect(scale_.ToDeviceRect(rect), color);
}

void GdiPainter::FillRoundedRect(const RectF& rect, double radius, Color color) {
  const RECT box = scale_.ToDeviceRect(rect);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (width <= 0 || height <= 0) {
    return;
  }
  // Row by row, so that the shape covers exactly its box on every GDI (RoundRect's edges
  // differ between implementations).
  const double r = std::min({scale_.Factor() * radius, width / 2.0, height / 2.0});
  for (int row = 0; row < height; ++row) {
    // Measured from the row's middle to the nearer edge, so top and bottom mirror each other. With
    // r = 4, row 0 gives 0.5, dy = 3.5 and an inset of 4 - sqrt(3.75) = 2.06, so 2 pixels; row 1
    // gives 0.88, so 1; row 2 gives 0.29, so 0.
    const double from_edge = std::min(row, height - 1 - row) + 0.5;
    double inset = 0;
    if (from_edge < r) {
      const double dy = r - from_edge;
      inset = r - std::sqrt(r * r - dy * dy);
    }
    const int indent = static_cast<int>(std::lround(inset));
    FillDeviceRect({box.left + indent, box.top + row, box.right - indent, box.top + row + 1},
                   color);
  }
}

void GdiPainter::DrawLine(double x1, double y1, double x2, double y2, double width, Color color) {
  // Level and upright lines thicken downwards or to the right of their coordinates, not around
  // them.
  if (y1 == y2) {
    FillRect({std::min(x1, x2), y1, std::abs(x2 - x1), width}, color);
    return;
  }
  if (x1 == x2) {
    FillRect({x1, std::min(y1, y2), width, std::abs(y2 - y1)}, color);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, std::max(1, scale_.ToDevice(width)), ToColorRef(color));
  HGDIOBJ old = SelectObject(dc_, pen);
  const double half = 0.5;
  MoveToEx(dc_, scale_.ToDevice(x1 + half), scale_.ToDevice(y1 + half), nullptr);
  LineTo(dc_, scale_.ToDevice(x2 + half), scale_.ToDevice(y2 + half));
  SelectObject(dc_, old);
  DeleteObject(pen);
}

void GdiPainter::DrawPicture(const PictureData& picture, const RectF& box) {
  const auto* gdi = dynamic_cast<const GdiPicture*>(&picture);
  const RECT target = scale_.ToDeviceRect(box);
  const int width = target.right - target.left;
  const int height = target.bottom - target.top;
  if (gdi == nullptr || width <= 0 || height <= 0) {
    return;
  }
  HBITMAP bitmap = gdi->BitmapAt(width, height);
  if (bitmap == nullptr) {
    return;
  }
  MemoryDc source(dc_, bitmap);
  // Asked after BitmapAt, which may have decoded the picture again and changed the answer.
  if (gdi->Opaque()) {
    BitBlt(dc_, target.left, target.top, width, height, source.Get(), 0, 0, SRCCOPY);
    return;
  }
  // AC_SRC_ALPHA expects premultiplied pixels, which the picture holds; 255 adds no further
  // fading.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc_, target.left, target.top, width, height, source.Get(), 0, 0, width, height,
                blend);
}

void GdiPainter::DrawText(std::string_view text,
                          const FontSpec& font,
                          Color color,
                          double left,
                          double top) {
  const std::wstring wide = Widen(text);
  if (wide.empty()) {
    return;
  }
  HGDIOBJ old = SelectObject(dc_, fonts_.Get(font));
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, ToColorRef(color));
  ExtTextOutW(dc_, scale_.ToDevice(left), scale_.ToDevice(top), 0, nullptr, wide.c_str(),
              static_cast<UINT>(wide.size()), nullptr);
  SelectObject(dc_, old);
}

}  // namespace kt::win32
