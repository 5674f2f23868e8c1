#include "test_pictures.h"

#include <objidl.h>

#include <gdiplus.h>
#include <shlwapi.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace kt::win32::testing {

namespace {

namespace gp = Gdiplus::DllExports;

// Leaves `clsid` untouched when it returns false. The MIME comparison ignores case.
bool EncoderFor(const wchar_t* mime, CLSID& clsid) {
  UINT count = 0;
  UINT size = 0;
  if (gp::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) {
    return false;
  }
  // `size` is in bytes and exceeds `count` structures, because the strings that `MimeType` points
  // to lie behind them in the same buffer. The buffer must therefore outlive the search.
  std::vector<std::byte> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (gp::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) {
    return false;
  }
  for (UINT i = 0; i < count; ++i) {
    if (lstrcmpiW(codecs[i].MimeType, mime) == 0) {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

const wchar_t* MimeOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return L"image/png";
    case PictureFormat::kJpeg:
      return L"image/jpeg";
    case PictureFormat::kGif:
      return L"image/gif";
    case PictureFormat::kBmp:
      return L"image/bmp";
  }
  return L"image/png";
}

}  // namespace

std::vector<std::uint8_t> EncodeTwoColourPicture(PictureFormat format,
                                                 int width,
                                                 int height,
                                                 std::uint32_t left_argb,
                                                 std::uint32_t right_argb) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)] = x < width / 2 ? left_argb : right_argb;
    }
  }
  Gdiplus::GpBitmap* bitmap = nullptr;
  gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                reinterpret_cast<BYTE*>(pixels.data()), &bitmap);
  // Wine's GIF encoder writes files it cannot read back from 32-bit sources: only PNG keeps
  // the alpha channel anyway.
  if (bitmap != nullptr && format != PictureFormat::kPng) {
    Gdiplus::GpBitmap* opaque = nullptr;
    if (gp::GdipCloneBitmapAreaI(0, 0, width, height, PixelFormat24bppRGB, bitmap, &opaque) ==
        Gdiplus::Ok) {
      gp::GdipDisposeImage(bitmap);
      bitmap = opaque;
    }
  }
  std::vector<std::uint8_t> bytes;
  CLSID encoder{};
  IStream* stream = SHCreateMemStream(nullptr, 0);
  if (bitmap != nullptr && stream != nullptr && EncoderFor(MimeOf(format), encoder) &&
      gp::GdipSaveImageToStream(bitmap, stream, &encoder, nullptr) == Gdiplus::Ok) {
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
  }
  if (stream != nullptr) {
    stream->Release();
  }
  if (bitmap != nullptr) {
    gp::GdipDisposeImage(bitmap);
  }
  return bytes;
}

bool WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The random number and the tick count together keep folders of parallel runs apart. A folder that
// cannot be created throws.
TemporaryFolder::TemporaryFolder() {
  std::random_device random;
  path_ = (std::filesystem::temp_directory_path() /
           (L"kt-test-" + std::to_wstring(random()) + L"-" + std::to_wstring(GetTickCount64())))
              .wstring();
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  // The overload with an error code keeps a failed removal, such as of a file still open, from
  // throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

PixelCanvas::PixelCanvas(int width, int height, std::uint32_t fill_rgb)
    : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory, which the index `y * width + x` relies on.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  pixels_ = static_cast<std::uint32_t*>(bits);
  // The DC's first bitmap is kept because the destructor must select it back: a bitmap cannot be
  // deleted while a DC holds it.
  old_ = SelectObject(dc_, bitmap_);
  for (int i = 0; i < width * height; ++i) {
    pixels_[i] = fill_rgb;
  }
}

PixelCanvas::~PixelCanvas() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

std::uint32_t PixelCanvas::At(int x, int y) const {
  GdiFlush();
  return pixels_[static_cast<std::size_t>(y * width_ + x)] & 0xFFFFFF;
}

// `rgb` needs a zero top byte, since `At` masks that byte out; otherwise each pixel would count as
// different. The bounds are not checked against the canvas.
int PixelCanvas::CountOther(int left, int top, int right, int bottom, std::uint32_t rgb) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      count += At(x, y) != rgb ? 1 : 0;
    }
  }
  return count;
}

}  // namespace kt::win32::testing
