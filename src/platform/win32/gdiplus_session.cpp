/*
 * Ties GDI+ startup and shutdown to one object's lifetime; the token stays zero when startup
 * fails, and the destructor then skips the shutdown.
 */
#include "platform/win32/gdiplus_session.h"

#include "platform/win32/windows_headers.h"

#include "platform/win32/gdiplus_headers.h"

namespace kt::win32 {

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
    token_ = token;
  }
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) {
    Gdiplus::GdiplusShutdown(token_);
  }
}

}  // namespace kt::win32
