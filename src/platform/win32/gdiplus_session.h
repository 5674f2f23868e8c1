#pragma once

#include <cstdint>

namespace kt::win32 {

// GDI+ is started once for the program's life, before the first picture is decoded, and shut
// down after the last picture has been freed.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  bool Started() const { return token_ != 0; }

 private:
  std::uintptr_t token_ = 0;
};

}  // namespace kt::win32
