#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kt {

// A decoded picture, owned by the adapter that made it; only that adapter's painter draws it.
// Shared by every picture element that shows it, and freed when the last one lets go.
class PictureData {
 public:
  virtual ~PictureData() = default;
  // Forms, when a picture is assigned to an element that follows its picture's size: pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

using SharedPicture = std::shared_ptr<const PictureData>;

// Error numbers that the adapters report for pictures; the core shows them in its failure
// messages as they are, with the adapter's description.
inline constexpr std::int32_t kPictureErrorFileUnreadable = 75;  // exists, but cannot be read
inline constexpr std::int32_t kPictureErrorInvalid = 481;        // read, but not a picture

// A user's picture that declares more pixels than this is refused as not a picture (481)
// before it is decoded: a small file can declare a huge picture, whose decoding would cost
// gigabytes. Photographs of today's cameras have well below it.
inline constexpr std::int64_t kMaxPicturePixels = 100'000'000;

// The outcome of decoding a user's picture file: a picture, or an empty picture (null and
// error 0: a file that decodes to nothing), or an error with a number and a description.
struct DecodedPicture {
  SharedPicture picture;
  std::int32_t error_number = 0;
  std::string error_description;
};

// Pictures: the built-in ones, embedded into the program, and the user's own files.
class ImageApi {
 public:
  virtual ~ImageApi() = default;
  // Forms, once per element at construction: the built-in picture of that name ("imAid",
  // "imEye", "imMode0", ...), shared between calls; null for an unknown name.
  virtual SharedPicture BuiltinPicture(std::string_view name) = 0;
  // NextClip, once per rest: whether a file (not a folder) exists at `path` (UTF-8, as stored).
  virtual bool FileExists(std::string_view path) = 0;
  // NextClip, once per rest: decodes the JPEG/GIF/BMP/PNG file at `path` (UTF-8) straight to
  // the size it is shown at, `box_width` × `box_height` form pixels (times the display's scale
  // factor in device pixels), stretched, so that a large photograph costs little time and
  // memory; one declaring more than kMaxPicturePixels is refused unread. Never throws.
  virtual DecodedPicture DecodeFile(std::string_view path, int box_width, int box_height) = 0;
};

}  // namespace kt
