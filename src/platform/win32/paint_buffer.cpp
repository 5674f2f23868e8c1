/*
 * Keeps a memory device context with a bitmap selected into it, and rebuilds both when the
 * requested size changes.
 */
#include "platform/win32/paint_buffer.h"

namespace kt::win32 {

PaintBuffer::~PaintBuffer() {
  Release();
}

HDC PaintBuffer::Prepare(HDC window_dc, int width, int height) {
  if (dc_ != nullptr && width == width_ && height == height_) {
    return dc_;
  }
  Release();
  dc_ = CreateCompatibleDC(window_dc);
  // Made from the window's context, because a fresh memory one is monochrome and would give a
  // monochrome bitmap.
  bitmap_ = CreateCompatibleBitmap(window_dc, width, height);
  if (dc_ == nullptr || bitmap_ == nullptr) {
    Release();
    return nullptr;
  }
  old_bitmap_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  return dc_;
}

void PaintBuffer::Release() {
  // The original bitmap goes back first: GDI does not delete a bitmap still selected into a device
  // context.
  if (dc_ != nullptr && old_bitmap_ != nullptr) {
    SelectObject(dc_, old_bitmap_);
  }
  if (bitmap_ != nullptr) {
    DeleteObject(bitmap_);
  }
  if (dc_ != nullptr) {
    DeleteDC(dc_);
  }
  dc_ = nullptr;
  bitmap_ = nullptr;
  old_bitmap_ = nullptr;
  width_ = 0;
  height_ = 0;
}

}  // namespace kt::win32
