#pragma once

#include "platform/win32/windows_headers.h"

namespace kt::win32 {

// The memory bitmap a form window paints into before the copy to the screen, so that every
// frame appears whole. Made at the client area's size on the first paint and kept while that
// size holds, so a paint per tick during a rest makes no new device context and no new
// bitmap; released while the window is hidden, so the hidden program holds none.
class PaintBuffer {
 public:
  PaintBuffer() = default;
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;
  ~PaintBuffer();

  // The buffer's device context, in client coordinates, for a client area of `width` ×
  // `height`; null when GDI could not make it.
  HDC Prepare(HDC window_dc, int width, int height);
  void Release();

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kt::win32
