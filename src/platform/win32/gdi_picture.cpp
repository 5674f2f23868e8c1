/*
 * Renders a decoded image into a DIB section at display size and hands that bitmap out for
 * painting, decoding or scaling again on demand. Render fills the pixels through GDI+ and notes
 * whether they are all opaque. Bitmap is the gate for later access: it runs the decoder if
 * LetPixelsGo freed the pixels, and Pixels and BitmapAt go through it. The state changes inside
 * const methods without a lock, so calls on one picture must not overlap.
 */
#include "platform/win32/gdi_picture.h"

#include <array>
#include <utility>

#include "platform/win32/gdiplus_headers.h"

namespace kt::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

// The pixel memory belongs to the returned bitmap and goes with it at DeleteObject. On failure the
// result is null.
HBITMAP CreateTopDownDib(int width, int height, std::uint32_t** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, which matches the positive stride of width × 4 that
  // GDI+ is given for this memory.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = static_cast<std::uint32_t*>(bits);
  return bitmap;
}

// Where the source's upper-left, upper-right and lower-left corners land in a `w` × `h`
// target, for each Exif orientation: the picture comes out the way up its camera meant.
std::array<Gdiplus::Point, 3> OrientedCorners(int orientation, int w, int h) {
  using P = Gdiplus::Point;
  // Three corners fix the whole mapping, as the fourth follows from them. With orientation 6 and a
  // 300 × 200 target, the source's upper-left lands at (300, 0), its upper-right at (300, 200) and
  // its lower-left at (0, 0), so its top edge runs down the right side.
  switch (orientation) {
    case 2:  // mirrored left to right
      return {P(w, 0), P(0, 0), P(w, h)};
    case 3:  // upside down
      return {P(w, h), P(0, h), P(w, 0)};
    case 4:  // mirrored top to bottom
      return {P(0, h), P(w, h), P(0, 0)};
    case 5:  // mirrored along the main diagonal
      return {P(0, 0), P(0, h), P(w, 0)};
    case 6:  // to be turned a quarter clockwise
      return {P(w, 0), P(w, h), P(0, 0)};
    case 7:  // mirrored along the other diagonal
      return {P(w, h), P(w, 0), P(0, h)};
    case 8:  // to be turned a quarter anticlockwise
      return {P(0, h), P(0, 0), P(w, h)};
    default:
      return {P(0, 0), P(w, 0), P(0, h)};
  }
}

}  // namespace

std::shared_ptr<GdiPicture> GdiPicture::Render(Gdiplus::GpImage* image,
                                               int device_width,
                                               int device_height,
                                               int form_width,
                                               int form_height,
                                               int orientation) {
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
  // From here the picture owns the bitmap, so a later return of null frees it too.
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
    // Source copy writes colour and alpha as they are instead of blending them over what the new
    // bitmap holds.
    gp::GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceCopy);
    gp::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
    gp::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHighQuality);
    // Mirrored edges keep the border pixels from blending with nothing when scaling.
    if (gp::GdipCreateImageAttributes(&attributes) == Gdiplus::Ok) {
      gp::GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
    }
    const std::array<Gdiplus::Point, 3> corners =
        OrientedCorners(orientation, device_width, device_height);
    status = gp::GdipDrawImagePointsRectI(
        graphics, image, corners.data(), 3, 0, 0, static_cast<INT>(source_width),
        static_cast<INT>(source_height), Gdiplus::UnitPixel, attributes, nullptr, nullptr);
    // Drawing must have reached the memory before the pixels are read below.
    gp::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
  }
  if (attributes != nullptr) {
    gp::GdipDisposeImageAttributes(attributes);
  }
  if (graphics != nullptr) {
    gp::GdipDeleteGraphics(graphics);
  }
  // The target only borrows the DIB's memory, so it is disposed of before any return that could
  // free the picture, and after the graphics that draws into it.
  if (target != nullptr) {
    gp::GdipDisposeImage(target);
  }
  if (status != Gdiplus::Ok) {
    return nullptr;
  }
  GdiFlush();
  // Widened before multiplying: 50000 × 50000 would overflow an int.
  const std::size_t count =
      static_cast<std::size_t>(device_width) * static_cast<std::size_t>(device_height);
  // The top byte is alpha. A pixel of 0x80402010 gives 0x80, which settles the matter, so the scan
  // stops there.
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
  if (bitmap_ != nullptr) {
    DeleteObject(bitmap_);
  }
}

// A failed decode is remembered, so repeated paints do not run the decoder each time; LetPixelsGo
// clears that mark. A picture without a decoder just returns what it has.
HBITMAP GdiPicture::Bitmap() const {
  if (bitmap_ == nullptr && !decode_failed_ && decoder_) {
    const std::shared_ptr<const GdiPicture> fresh = decoder_();
    // A picture that comes out at another size is not this picture any more.
    if (fresh != nullptr && fresh->device_width_ == device_width_ &&
        fresh->device_height_ == device_height_) {
      TakePixels(*fresh);
    }
    decode_failed_ = bitmap_ == nullptr;
  }
  return bitmap_;
}

const std::uint32_t* GdiPicture::Pixels() const {
  return Bitmap() != nullptr ? pixels_ : nullptr;
}

// Ownership moves: `fresh` is left with null handles, so its destructor does not delete the bitmap
// now held here. The caller makes sure that this picture has no bitmap and that both sizes agree,
// since the sizes are not copied.
void GdiPicture::TakePixels(const GdiPicture& fresh) const {
  bitmap_ = std::exchange(fresh.bitmap_, nullptr);
  pixels_ = std::exchange(fresh.pixels_, nullptr);
  opaque_ = fresh.opaque_;
}

// The failure mark and the scaled copy are dropped even when the pixels stay, or are already gone.
// Handles given out earlier by Bitmap or BitmapAt may be invalid after this.
void GdiPicture::LetPixelsGo() const {
  decode_failed_ = false;
  scaled_.reset();
  if (bitmap_ == nullptr || !decoder_) {
    return;
  }
  DeleteObject(bitmap_);
  bitmap_ = nullptr;
  pixels_ = nullptr;
}

// The picture keeps ownership of the returned handle. Only one scaled copy is held, so asking for
// a third size deletes the previous copy and its handle.
HBITMAP GdiPicture::BitmapAt(int width, int height) const {
  if (Bitmap() == nullptr) {
    return nullptr;
  }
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
  // The pixels were already turned upright when first rendered, so the default orientation
  // applies; passing the original one would turn them twice.
  scaled_ = Render(source, width, height, form_width_, form_height_);
  gp::GdipDisposeImage(source);
  return scaled_ ? scaled_->bitmap_ : nullptr;
}

}  // namespace kt::win32
