#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/win32/gdi_picture.h"

namespace kt::win32 {

enum class IconKind { kIcon, kCursor };

// An icon or cursor made from a decoded picture, its alpha kept, at the picture's device
// size; `hot_x`, `hot_y` are device pixels (cursors only). Null on failure; free with
// DestroyIcon / DestroyCursor.
HICON IconFromPicture(const GdiPicture& picture, IconKind kind, int hot_x = 0, int hot_y = 0);

}  // namespace kt::win32
