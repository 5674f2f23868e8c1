#pragma once

#include "platform/win32/windows_headers.h"

namespace kt::win32 {

// A hidden message-only window of its own class, registered on first use, whose procedure
// finds `owner` in GWLP_USERDATA. For adapters that need posted messages or timers before,
// or apart from, any form window. `window_name` lets other processes find it.
HWND CreateMessageWindow(HINSTANCE instance,
                         const wchar_t* class_name,
                         WNDPROC procedure,
                         void* owner,
                         const wchar_t* window_name = L"");

}  // namespace kt::win32
