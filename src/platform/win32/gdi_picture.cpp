#include "platform/win32/gdi_picture.h"

#include "platform/win32/gdiplus_headers.h"

namespace kt::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

HBITMAP CreateTopDownDib(int width, int height, std::uint32_t** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = static_cast<std::uint32_t*>(bits);
  return bitmap;
}

}  // namespace

std::shared_ptr<GdiPicture> GdiPicture::Render(Gdiplus::GpImage* image,
                                               int device_width,
                                               int device_height,
                                               int form_width,
                                               int form_height) {
  UINT source_width = 0;
  UINT source_height = 0;
  if (image == nullptr || device_width <= 0 || device_height <= 0 ||
      gp::GdipGetImageWidth(image, &source_width) != Gdiplus::Ok ||
      gp::GdipGetImageHeight(image, &source_height) != Gdiplus::Ok || source_width == 0 ||
      source_height == 0) {
    return nullptr;
  }
  std::uint32_t* pixels = nullptr;
  HBITMAP bitmap = CreateTopDownDib(device_width, device_height, &pixels);
  if (bitmap == nullptr) {
    return nullptr;
  }
  std::shared_ptr<GdiPicture> picture(
      new GdiPicture(bitmap, pixels, device_width, device_height, form_width, form_height));

  // GDI+ draws straight into the DIB's memory, which it sees as a premultiplied bitmap.
  Gdiplus::GpBitmap* target = nullptr;
  Gdiplus::GpGraphics* graphics = nullptr;
  Gdiplus::GpImageAttributes* attributes = nullptr;
  Gdiplus::Status status = gp::GdipCreateBitmapFromScan0(device_width, device_height,
                                                         device_width * 4, PixelFormat32bppPARGB,
                                                         reinterpret_cast<BYTE*>(pixels), &target);
  if (status == Gdiplus::Ok) {
    status = gp::GdipGetImageGraphicsContext(target, &graphics);
  }
  if (status == Gdiplus::Ok) {
    gp::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceCopy);
    gp::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
    gp::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHighQuality);
    // Mirrored edges keep the border pixels from blending with nothing when scaling.
    if (gp::GdipCreateImageAttributes(&attributes) == Gdiplus::Ok) {
      gp::GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
    }
    status = gp::GdipDrawImageRectRectI(
        graphics, image, 0, 0, device_width, device_height, 0, 0, static_cast<INT>(source_width),
        static_cast<INT>(source_height), Gdiplus::UnitPixel, attributes, nullptr, nullptr);
    gp::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
  }
  if (attributes != nullptr) {
    gp::GdipDisposeImageAttributes(attributes);
  }
  if (graphics != nullptr) {
    gp::GdipDeleteGraphics(graphics);
  }
  if (target != nullptr) {
    gp::GdipDisposeImage(target);
  }
  if (status != Gdiplus::Ok) {
    return nullptr;
  }
  GdiFlush();
  const std::size_t count = static_cast<std::size_t>(device_width) * device_height;
  for (std::size_t i = 0; i < count; ++i) {
    if ((pixels[i] >> 24) != 0xFF) {
      picture->opaque_ = false;
      break;
    }
  }
  return picture;
}

GdiPicture::GdiPicture(HBITMAP bitmap,
                       std::uint32_t* pixels,
                       int width,
                       int height,
                       int form_width,
                       int form_height)
    : bitmap_(bitmap),
      pixels_(pixels),
      device_width_(width),
      device_height_(height),
      form_width_(form_width),
      form_height_(form_height) {}

GdiPicture::~GdiPicture() {
  DeleteObject(bitmap_);
}

HBITMAP GdiPicture::BitmapAt(int width, int height) const {
  if (width == device_width_ && height == device_height_) {
    return bitmap_;
  }
  if (scaled_ && scaled_->device_width_ == width && scaled_->device_height_ == height) {
    return scaled_->bitmap_;
  }
  scaled_.reset();
  Gdiplus::GpBitmap* source = nullptr;
  if (gp::GdipCreateBitmapFromScan0(device_width_, device_height_, device_width_ * 4,
                                    PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels_),
                                    &source) != Gdiplus::Ok) {
    return nullptr;
  }
  scaled_ = Render(source, width, height, form_width_, form_height_);
  gp::GdipDisposeImage(source);
  return scaled_ ? scaled_->bitmap_ : nullptr;
}

}  // namespace kt::win32
