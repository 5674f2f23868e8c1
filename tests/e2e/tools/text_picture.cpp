// Test tool for the Wine cases: draws one line of text as the rest screen draws its tip (the
// program's own painter, 宋体 11.25 pt or the size given, colour 128, 128, 255 on black, at
// 96 dpi, in the face the program takes for the user's languages) and writes it as a 24-bit
// BMP, so a case can look for exactly that text on a screenshot; prints its measured width and
// height, so a case can also tell how wide a label drawn whole is.
// Usage: text_picture TEXT OUT.bmp [POINTS]

#include "platform/win32/windows_headers.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/gdi_fonts.h"
#include "platform/win32/gdi_painter.h"
#include "platform/win32/gdi_text_measurer.h"
#include "platform/win32/ui_language.h"
#include "platform/win32/utf16_text.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: text_picture TEXT OUT.bmp [POINTS]\n", stderr);
    return 2;
  }
  const double points = argc == 4 ? std::wcstod(argv[3], nullptr) : 11.25;
  if (points <= 0) {
    std::fputs("text_picture: POINTS must be a positive size\n", stderr);
    return 2;
  }
  const std::string text = kt::win32::Narrow(argv[1]);
  // The face the program takes for the user's languages.
  kt::win32::GdiFonts fonts{kt::win32::DisplayScale(96),
                            kt::WritingOf(kt::ChooseCatalogue(kt::win32::UserLanguages()))};
  kt::win32::GdiTextMeasurer measurer(fonts);
  const kt::FontSpec font{"宋体", points, false};
  const kt::SizeF size = measurer.MeasureText(text, font);
  const int width = static_cast<int>(std::ceil(size.width));
  const int height = static_cast<int>(std::ceil(size.height));

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files keep their rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  {
    kt::win32::GdiPainter painter(dc, fonts);
    painter.FillRect({0, 0, size.width, size.height}, kt::Color{0, 0, 0});
    painter.DrawText(text, font, kt::Color{128, 128, 255}, 0, 0);
  }
  GdiFlush();
  const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD image_size = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + image_size;
  FILE* out = _wfopen(argv[2], L"wb");
  if (out == nullptr) {
    return 1;
  }
  std::fwrite(&file, sizeof(file), 1, out);
  std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
  std::fwrite(bits, 1, image_size, out);
  std::fclose(out);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  std::printf("%d %d\n", width, height);
  return 0;
}
