#include "platform/win32/gdiplus_image_api.h"

#include "platform/win32/windows_headers.h"

#include <shlwapi.h>

#include <optional>
#include <span>
#include <vector>
#include "platform/win32/gdiplus_headers.h"

#include "platform/win32/area_downscale.h"
#include "platform/win32/exif_orientation.h"
#include "platform/win32/gdi_picture.h"
#include "platform/win32/picture_header.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

class ComStream {
 public:
  ComStream() = default;
  ~ComStream() {
    if (stream_ != nullptr) {
      stream_->Release();
    }
  }
  ComStream(const ComStream&) = delete;
  ComStream& operator=(const ComStream&) = delete;
  IStream** Out() { return &stream_; }
  IStream* Get() const { return stream_; }

 private:
  IStream* stream_ = nullptr;
};

class DecodedImage {
 public:
  explicit DecodedImage(IStream* stream) {
    if (gp::GdipLoadImageFromStream(stream, &image_) != Gdiplus::Ok) {
      image_ = nullptr;
    }
  }
  ~DecodedImage() {
    if (image_ != nullptr) {
      gp::GdipDisposeImage(image_);
    }
  }
  DecodedImage(const DecodedImage&) = delete;
  DecodedImage& operator=(const DecodedImage&) = delete;

  Gdiplus::GpImage* Get() const { return image_; }
  bool IsBitmap() const {
    Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
    return image_ != nullptr && gp::GdipGetImageType(image_, &type) == Gdiplus::Ok &&
           type == Gdiplus::ImageTypeBitmap;
  }
  // Frees the decoded original as soon as what is kept of it has been made.
  void Reset() {
    if (image_ != nullptr) {
      gp::GdipDisposeImage(image_);
      image_ = nullptr;
    }
  }
  bool Size(UINT& width, UINT& height) const {
    return image_ != nullptr && gp::GdipGetImageWidth(image_, &width) == Gdiplus::Ok &&
           gp::GdipGetImageHeight(image_, &height) == Gdiplus::Ok;
  }

 private:
  Gdiplus::GpImage* image_ = nullptr;
};

// Reads the head of the file for its Exif orientation and rewinds the stream for decoding.
int ReadOrientation(IStream* stream) {
  std::vector<std::uint8_t> head(std::size_t{64} * 1024);
  ULONG read = 0;
  stream->Read(head.data(), static_cast<ULONG>(head.size()), &read);
  head.resize(read);
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return ExifOrientation(head);
}

// Whether the file behind `stream` declares more pixels than any picture is allowed to have;
// the stream is rewound afterwards.
bool DeclaresTooManyPixels(IStream* stream) {
  const std::optional<DeclaredSize> size =
      DeclaredPictureSize([stream](std::uint64_t offset, std::span<std::uint8_t> out) {
        LARGE_INTEGER position{};
        position.QuadPart = static_cast<LONGLONG>(offset);
        ULONG read = 0;
        if (FAILED(stream->Seek(position, STREAM_SEEK_SET, nullptr)) ||
            FAILED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &read))) {
          return std::size_t{0};
        }
        return static_cast<std::size_t>(read);
      });
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return size && size->width * size->height > kMaxPicturePixels;
}

DecodedPicture InvalidPicture() {
  return {nullptr, kPictureErrorInvalid, "Invalid picture"};
}

// What a decode's buffers leave in the process heap's free blocks goes back to the system,
// so the hours until the next rest do not carry them.
void CompactHeap() {
  HeapCompact(GetProcessHeap(), 0);
}

std::shared_ptr<GdiPicture> RenderBuiltin(std::span<const std::uint8_t> png, DisplayScale scale) {
  ComStream stream;
  *stream.Out() = SHCreateMemStream(png.data(), static_cast<UINT>(png.size()));
  if (stream.Get() == nullptr) {
    return nullptr;
  }
  DecodedImage image(stream.Get());
  UINT width = 0;
  UINT height = 0;
  if (!image.Size(width, height)) {
    return nullptr;
  }
  const int form_width = static_cast<int>(width);
  const int form_height = static_cast<int>(height);
  return GdiPicture::Render(image.Get(), scale.ToDevice(form_width), scale.ToDevice(form_height),
                            form_width, form_height);
}

// Decodes the file into a picture at its box's device size; null, with `failure` filled in,
// when it cannot (an empty `failure` for a picture or a box without pixels).
std::shared_ptr<GdiPicture> RenderFile(std::string_view path,
                                       int box_width,
                                       int box_height,
                                       DisplayScale scale,
                                       DecodedPicture& failure) {
  ComStream stream;
  const HRESULT opened =
      SHCreateStreamOnFileEx(Widen(path).c_str(), STGM_READ | STGM_SHARE_DENY_NONE,
                             FILE_ATTRIBUTE_NORMAL, FALSE, nullptr, stream.Out());
  if (FAILED(opened) || stream.Get() == nullptr) {
    const DWORD code = HRESULT_FACILITY(opened) == FACILITY_WIN32
                           ? static_cast<DWORD>(HRESULT_CODE(opened))
                           : static_cast<DWORD>(opened);
    failure = {nullptr, kPictureErrorFileUnreadable, SystemMessage(code)};
    return nullptr;
  }
  if (DeclaresTooManyPixels(stream.Get())) {
    failure = InvalidPicture();
    return nullptr;
  }
  const int orientation = ReadOrientation(stream.Get());
  DecodedImage image(stream.Get());
  UINT width = 0;
  UINT height = 0;
  if (!image.Size(width, height)) {
    failure = InvalidPicture();
    return nullptr;
  }
  if (width == 0 || height == 0 || box_width <= 0 || box_height <= 0) {
    return nullptr;
  }
  const int device_width = scale.ToDevice(box_width);
  const int device_height = scale.ToDevice(box_height);
  std::shared_ptr<GdiPicture> picture;
  // A picture larger than its box is first shrunk by averaging, a strip at a time, in the
  // way up it is stored; GDI+ then only turns it and copies it into the box.
  const bool turned = orientation >= 5;
  const int shrunk_width = turned ? device_height : device_width;
  const int shrunk_height = turned ? device_width : device_height;
  if (image.IsBitmap() && static_cast<int>(width) >= shrunk_width &&
      static_cast<int>(height) >= shrunk_height) {
    std::vector<std::uint32_t> shrunk =
        DownscaleByArea(reinterpret_cast<Gdiplus::GpBitmap*>(image.Get()), static_cast<int>(width),
                        static_cast<int>(height), shrunk_width, shrunk_height);
    image.Reset();
    Gdiplus::GpBitmap* small = nullptr;
    if (!shrunk.empty() && gp::GdipCreateBitmapFromScan0(
                               shrunk_width, shrunk_height, shrunk_width * 4, PixelFormat32bppPARGB,
                               reinterpret_cast<BYTE*>(shrunk.data()), &small) == Gdiplus::Ok) {
      picture = GdiPicture::Render(small, device_width, device_height, box_width, box_height,
                                   orientation);
      gp::GdipDisposeImage(small);
    }
  } else {
    picture = GdiPicture::Render(image.Get(), device_width, device_height, box_width, box_height,
                                 orientation);
  }
  if (!picture) {
    failure = InvalidPicture();
  }
  return picture;
}

}  // namespace

GdiplusImageApi::GdiplusImageApi(BuiltinLookup lookup, DisplayScale scale)
    : lookup_(std::move(lookup)), scale_(scale) {}

SharedPicture GdiplusImageApi::BuiltinPicture(std::string_view name) {
  if (const auto it = builtin_.find(name); it != builtin_.end()) {
    return it->second;
  }
  const std::span<const std::uint8_t> png =
      lookup_ ? lookup_(name) : std::span<const std::uint8_t>();
  if (png.empty()) {
    return nullptr;
  }
  std::shared_ptr<GdiPicture> picture = RenderBuiltin(png, scale_);
  if (!picture) {
    return nullptr;
  }
  // The embedded bytes stay for the program's life and decode again to the same pixels.
  picture->SetDecoder([png, scale = scale_]() -> std::shared_ptr<const GdiPicture> {
    return RenderBuiltin(png, scale);
  });
  Track(picture);
  builtin_.emplace(std::string(name), picture);
  return picture;
}

bool GdiplusImageApi::FileExists(std::string_view path) {
  if (path.empty()) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

DecodedPicture GdiplusImageApi::DecodeFile(std::string_view path, int box_width, int box_height) {
  DecodedPicture decoded;
  std::shared_ptr<GdiPicture> picture = RenderFile(path, box_width, box_height, scale_, decoded);
  if (picture) {
    // The same file decodes again to the same pixels when the rest screen needs them back;
    // to nothing, or to its new pixels, when it was removed or replaced since.
    picture->SetDecoder([file = std::string(path), box_width, box_height,
                         scale = scale_]() -> std::shared_ptr<const GdiPicture> {
      DecodedPicture failure;
      std::shared_ptr<GdiPicture> again = RenderFile(file, box_width, box_height, scale, failure);
      CompactHeap();
      return again;
    });
    Track(picture);
    decoded = {std::move(picture), 0, {}};
  }
  CompactHeap();
  return decoded;
}

void GdiplusImageApi::Track(const std::shared_ptr<const GdiPicture>& picture) {
  std::erase_if(reloadable_, [](const auto& weak) { return weak.expired(); });
  reloadable_.push_back(picture);
}

void GdiplusImageApi::LetPixelsGo() {
  for (const auto& weak : reloadable_) {
    if (const auto picture = weak.lock()) {
      picture->LetPixelsGo();
    }
  }
  CompactHeap();
}

void GdiplusImageApi::MakePixels() {
  for (const auto& weak : reloadable_) {
    if (const auto picture = weak.lock()) {
      picture->MakePixels();
    }
  }
}

}  // namespace kt::win32
