#pragma once

// GDI+'s headers need the COM declarations that WIN32_LEAN_AND_MEAN leaves out.
#include "platform/win32/windows_headers.h"

#include <objidl.h>

#include <gdiplus.h>
