#pragma once

#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kt::win32::testing {

enum class PictureFormat { kPng, kJpeg, kGif, kBmp };

// A picture whose left half is one colour and right half another (0xAARRGGBB, straight
// alpha), encoded by GDI+ in `format`: test input that no file in the tree needs to hold.
std::vector<std::uint8_t> EncodeTwoColourPicture(PictureFormat format,
                                                 int width,
                                                 int height,
                                                 std::uint32_t left_argb,
                                                 std::uint32_t right_argb);

bool WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes);

// A fresh folder under the temporary folder, removed with its files on destruction.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::wstring& Path() const { return path_; }
  std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// A 32-bit top-down DIB selected into a memory DC, to paint into and read back.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height, std::uint32_t fill_rgb = 0);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;
  HDC Dc() const { return dc_; }
  // 0xRRGGBB of the pixel.
  std::uint32_t At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // How many pixels in [left, right) × [top, bottom) differ from `rgb`.
  int CountOther(int left, int top, int right, int bottom, std::uint32_t rgb) const;

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* pixels_ = nullptr;
};

}  // namespace kt::win32::testing
