#pragma once

#include "platform/win32/windows_headers.h"

#include <map>
#include <string>
#include <tuple>

#include "languages/catalogue_choice.h"
#include "platform/painter.h"
#include "platform/win32/display_scale.h"

namespace kt::win32 {

// The GDI fonts of the forms, made once per face, size and weight and kept for the program's
// life (a form uses two or three). The forms ask for "宋体" (SimSun); where the system lacks
// it the font is the installed Song/Ming-style Chinese face, else any Chinese face, so the
// texts never turn into boxes. For texts in Latin writing 宋体 stands for the interface face
// of Windows instead (Segoe UI, else Tahoma, else a sans-serif face the system has), whose
// linked fonts still cover Chinese; a Song
// face spaces Latin letters like a typewriter. Sizes are points at the display's resolution.
class GdiFonts {
 public:
  explicit GdiFonts(DisplayScale scale, TextWriting writing = TextWriting::kChinese);
  ~GdiFonts();
  GdiFonts(const GdiFonts&) = delete;
  GdiFonts& operator=(const GdiFonts&) = delete;

  HFONT Get(const FontSpec& font);
  // The face the system gave for `font`, as GDI names it; for checks and messages.
  std::wstring FaceOf(const FontSpec& font);
  const DisplayScale& Scale() const { return scale_; }

 private:
  std::wstring ResolveFace(const std::string& face);
  // `face` as the system gives it: the face a font of that name gets.
  std::wstring GivenFace(const std::wstring& face);
  // The face for 宋体 in Latin writing; empty when the system has no sans-serif face.
  std::wstring LatinFace();

  DisplayScale scale_;
  TextWriting writing_;
  HDC probe_dc_;
  std::map<std::string, std::wstring> faces_;
  std::map<std::tuple<std::string, double, bool>, HFONT> fonts_;
};

}  // namespace kt::win32
