#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

// A picture file's own size in pixels, the way up it is shown, or why it has none (the
// error numbers of image_api.h: 75 unreadable, 481 not a picture).
struct PictureFileSize {
  int width = 0;
  int height = 0;
  std::int32_t error_number = 0;
  std::string error_description;
};

// Reads a picture file's size without decoding its pixels.
class PictureSizeApi {
 public:
  virtual ~PictureSizeApi() = default;
  // The picture chooser's preview, once per selection of a picture file: `path` is UTF-8.
  virtual PictureFileSize ReadPictureSize(std::string_view path) = 0;
};

}  // namespace kt
