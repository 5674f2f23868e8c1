#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_api.h"
#include "platform/linux/cairo/cairo_picture.h"

namespace kt::gtk {

// Pictures through gdk-pixbuf, turned into Cairo surfaces once.
// Implements: the built-in PNG pictures (decoded on first use and kept), and the user's files
// in every format gdk-pixbuf has a loader for (JPEG, GIF, BMP, PNG, TIFF, ICO, ...), decoded
// straight at the size they are shown at: the JPEG loader then reads a large photograph at a
// fraction of its size, so a 6000 × 4000 picture costs neither seconds nor a full-size bitmap.
// Of an animated GIF only the first frame shows.
//
// Error numbers: 75 (kPictureErrorFileUnreadable) for a file that exists but cannot be read,
// 481 (kPictureErrorInvalid) for one that is no picture gdk-pixbuf can decode.
class PixbufImageApi : public ImageApi {
 public:
  // `scale` is the display's factor (dpi / 96): a box of form pixels times it is the size a
  // user's picture is decoded at. `language`: the catalogue in use ("en", "" for the source
  // texts), whose drawings of the built-in pictures with words are shown.
  explicit PixbufImageApi(double scale, std::string_view language = {})
      : scale_(scale), language_(language) {}

  SharedPicture BuiltinPicture(std::string_view name) override;
  bool FileExists(std::string_view path) override;
  DecodedPicture DecodeFile(std::string_view path, int box_width, int box_height) override;

  // A PNG held in memory as a pixbuf, or null; for the window icons and the cursor.
  static GdkPixbuf* DecodePng(std::span<const std::uint8_t> png);

  // The window system, when no form shows any more: frees the pixels of every picture made
  // here that is still in use (they are decoded again before they are drawn), and gives the
  // freed memory back to the system.
  void LetPixelsGo();
  // Decodes them all again (the window system prefers to paint off screen, which decodes
  // just the pictures drawn).
  void MakePixels();

 private:
  static DecodedPicture DecodeFileAt(std::string_view path,
                                     int box_width,
                                     int box_height,
                                     double scale);
  void Track(const std::shared_ptr<const CairoPicture>& picture);

  double scale_;
  std::string language_;
  std::map<std::string, SharedPicture, std::less<>> builtin_;
  std::vector<std::weak_ptr<const CairoPicture>> reloadable_;
};

}  // namespace kt::gtk
