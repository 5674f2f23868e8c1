#include "platform/win32/gdi_fonts.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kSimSun[] = L"SimSun";

// Chinese texts ask for the Chinese character set, so that a face without it is replaced by
// one with it; Latin texts for none, so that the face named is the face given.
BYTE CharacterSet(TextWriting writing) {
  return writing == TextWriting::kLatin ? DEFAULT_CHARSET : GB2312_CHARSET;
}

HFONT MakeFont(const std::wstring& face, int pixel_height, bool bold, TextWriting writing) {
  LOGFONTW spec{};
  spec.lfHeight = -pixel_height;
  spec.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  spec.lfCharSet = CharacterSet(writing);
  spec.lfOutPrecision = OUT_TT_PRECIS;
  spec.lfQuality = CLEARTYPE_QUALITY;
  spec.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynW(spec.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&spec);
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) {
    c = static_cast<wchar_t>(std::towlower(c));
  }
  return text;
}

bool IsSimSunName(const std::wstring& face) {
  const std::wstring lower = Lower(face);
  return lower == L"simsun" || lower == L"nsimsun" || face == L"\u5b8b\u4f53" ||
         face == L"\u65b0\u5b8b\u4f53";
}

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
  auto* faces = reinterpret_cast<std::vector<std::wstring>*>(param);
  // "@" faces are the vertical-writing variants.
  if (font->lfFaceName[0] != L'@') {
    faces->emplace_back(font->lfFaceName);
  }
  // Nonzero keeps the enumeration going.
  return 1;
}

// Proportional sans-serif TrueType faces that cover Western text.
int CALLBACK CollectSansFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
  auto* faces = reinterpret_cast<std::vector<std::wstring>*>(param);
  const bool sans = (font->lfPitchAndFamily & 0xF0) == FF_SWISS;
  const bool proportional = (font->lfPitchAndFamily & 0x03) != FIXED_PITCH;
  if (font->lfFaceName[0] != L'@' && (type & TRUETYPE_FONTTYPE) != 0 && sans && proportional) {
    faces->emplace_back(font->lfFaceName);
  }
  return 1;
}

}  // namespace

GdiFonts::GdiFonts(DisplayScale scale, TextWriting writing)
    : scale_(scale), writing_(writing), probe_dc_(CreateCompatibleDC(nullptr)) {}

GdiFonts::~GdiFonts() {
  for (auto& [key, font] : fonts_) {
    DeleteObject(font);
  }
  DeleteDC(probe_dc_);
}

std::wstring GdiFonts::ResolveFace(const std::string& face) {
  if (const auto it = faces_.find(face); it != faces_.end()) {
    return it->second;
  }
  std::wstring wanted = Widen(face);
  if (IsSimSunName(wanted)) {
    wanted = kSimSun;
    if (writing_ == TextWriting::kLatin) {
      std::wstring latin = LatinFace();
      if (!latin.empty()) {
        faces_.emplace(face, latin);
        return latin;
      }
    }
  }
  std::wstring chosen = wanted;
  const std::wstring given = GivenFace(wanted);
  const bool got_it = Lower(given) == Lower(wanted) || (wanted == kSimSun && IsSimSunName(given));
  if (!got_it && wanted == kSimSun) {
    // No SimSun: a Song (宋) or Ming (明) face of the Chinese character set, else any of them.
    std::vector<std::wstring> faces;
    LOGFONTW filter{};
    filter.lfCharSet = GB2312_CHARSET;
    EnumFontFamiliesExW(probe_dc_, &filter, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    chosen = given;
    for (const std::wstring& candidate : faces) {
      const std::wstring lower = Lower(candidate);
      if (lower.find(L"song") != std::wstring::npos || lower.find(L"ming") != std::wstring::npos ||
          candidate.find(L'\u5b8b') != std::wstring::npos ||
          candidate.find(L'\u660e') != std::wstring::npos) {
        chosen = candidate;
        break;
      }
    }
    if (chosen.empty() && !faces.empty()) {
      chosen = faces.front();
    }
  }
  faces_.emplace(face, chosen);
  return chosen;
}

std::wstring GdiFonts::LatinFace() {
  // The interface faces of Windows 10 and of the versions before; else (Wine without its own
  // fonts) the first proportional sans-serif face of the system's.
  for (const wchar_t* face : {L"Segoe UI", L"Tahoma"}) {
    if (Lower(GivenFace(face)) == Lower(face)) {
      return face;
    }
  }
  std::vector<std::wstring> faces;
  LOGFONTW filter{};
  filter.lfCharSet = ANSI_CHARSET;
  EnumFontFamiliesExW(probe_dc_, &filter, CollectSansFace, reinterpret_cast<LPARAM>(&faces), 0);
  std::sort(faces.begin(), faces.end());
  return faces.empty() ? std::wstring() : faces.front();
}

std::wstring GdiFonts::GivenFace(const std::wstring& face) {
  HFONT probe = MakeFont(face, 16, false, writing_);
  HGDIOBJ old = SelectObject(probe_dc_, probe);
  wchar_t given[LF_FACESIZE] = {};
  GetTextFaceW(probe_dc_, LF_FACESIZE, given);
  SelectObject(probe_dc_, old);
  DeleteObject(probe);
  return given;
}

HFONT GdiFonts::Get(const FontSpec& font) {
  const auto key = std::make_tuple(font.face, font.size_points, font.bold);
  if (const auto it = fonts_.find(key); it != fonts_.end()) {
    return it->second;
  }
  // Points to pixels: 72 points to the inch, at the display's dots per inch.
  const int pixels =
      std::max(1, static_cast<int>(std::lround(font.size_points * scale_.Dpi() / 72.0)));
  HFONT made = MakeFont(ResolveFace(font.face), pixels, font.bold, writing_);
  if (made == nullptr) {
    made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  fonts_.emplace(key, made);
  return made;
}

std::wstring GdiFonts::FaceOf(const FontSpec& font) {
  HGDIOBJ old = SelectObject(probe_dc_, Get(font));
  wchar_t given[LF_FACESIZE] = {};
  GetTextFaceW(probe_dc_, LF_FACESIZE, given);
  SelectObject(probe_dc_, old);
  return given;
}

}  // namespace kt::win32
