/*
 * Weighs a picture's declared size against the limit ahead of decoding.
 */
#include "platform/linux/pixbuf/picture_size_check.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>

#include "platform/image_api.h"

namespace kt::gtk {

bool DeclaresTooManyPixels(const std::string& path) {
  gint width = 0;
  gint height = 0;
  if (gdk_pixbuf_get_file_info(path.c_str(), &width, &height) == nullptr) {
    return false;
  }
  // Widened first: 65536 by 65536 is 4294967296, past a 32-bit int.
  return static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > kMaxPicturePixels;
}

}  // namespace kt::gtk
