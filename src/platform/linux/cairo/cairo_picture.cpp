/*
 * Keeps a picture as a Cairo image surface that can be dropped and made again. The first pixels
 * are handed in or converted from a pixbuf, and later ones come from the decoder. The size is read
 * once at construction, so it stays known while the pixels are gone. Surface and failure flag are
 * mutable, which lets a read through a const picture decode and store the result.
 */
#include "platform/linux/cairo/cairo_picture.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace kt::gtk {

CairoPicture::CairoPicture(cairo_surface_t* surface, Decoder decoder)
    : surface_(surface),
      decoder_(std::move(decoder)),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {}

CairoPicture::~CairoPicture() {
  if (surface_ != nullptr) {
    cairo_surface_destroy(surface_);
  }
}

cairo_surface_t* CairoPicture::surface() const {
  if (surface_ == nullptr && !decode_failed_ && decoder_) {
    surface_ = decoder_();
    // A file that has changed its size since is not this picture any more.
    if (surface_ != nullptr && (cairo_image_surface_get_width(surface_) != width_ ||
                                cairo_image_surface_get_height(surface_) != height_)) {
      cairo_surface_destroy(surface_);
      surface_ = nullptr;
    }
    // Set for a failed decode and for a wrong size alike, so that later paints do not run the
    // decoder again and again.
    decode_failed_ = surface_ == nullptr;
  }
  return surface_;
}

void CairoPicture::LetPixelsGo() const {
  // Cleared before the early return, because after a failed decode there is no surface and the
  // flag would otherwise stay set.
  decode_failed_ = false;
  // Without a decoder the pixels could not be brought back, so they are kept.
  if (surface_ == nullptr || !decoder_) {
    return;
  }
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
}

std::shared_ptr<CairoPicture> CairoPicture::FromPixbuf(const GdkPixbuf* pixbuf, Decoder decoder) {
  cairo_surface_t* surface = SurfaceFromPixbuf(pixbuf);
  if (surface == nullptr) {
    return nullptr;
  }
  return std::make_shared<CairoPicture>(surface, std::move(decoder));
}

cairo_surface_t* CairoPicture::SurfaceFromPixbuf(const GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool has_alpha = gdk_pixbuf_get_has_alpha(pixbuf) != 0;
  // Any other sample depth, or too few channels for the loop below to read, gives null as well.
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (has_alpha ? 4 : 3)) {
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(
      has_alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Writing to the pixels directly needs this flush before and the mark_dirty after, or Cairo may
  // work with stale contents.
  cairo_surface_flush(surface);
  const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
  const int source_stride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* target = cairo_image_surface_get_data(surface);
  const int target_stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are found by stride, in bytes, since they may end in padding. The wider type keeps the
    // product from overflowing an int in a large picture.
    const guint8* in = source + static_cast<std::ptrdiff_t>(y) * source_stride;
    auto* out =
        reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * target_stride);
    for (int x = 0; x < width; ++x, in += channels) {
      const std::uint32_t alpha = has_alpha ? in[3] : 255u;
      // Cairo wants each colour multiplied by the alpha, rounded.
      const auto premultiply = [alpha](std::uint32_t value) {
        // Divides by 255 with rounding, without a division: 200 at alpha 128 gives t = 25728, then
        // (25728 + 100) >> 8 = 100. At alpha 255 the value comes out unchanged.
        const std::uint32_t t = value * alpha + 0x80;
        return (t + (t >> 8)) >> 8;
      };
      out[x] = (alpha << 24) | (premultiply(in[0]) << 16) | (premultiply(in[1]) << 8) |
               premultiply(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace kt::gtk
