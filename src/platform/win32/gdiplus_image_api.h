#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/image_api.h"
#include "platform/win32/display_scale.h"

namespace kt::win32 {

// Pictures through GDI+: the built-in ones from the PNG bytes embedded in the program, and
// the user's own JPEG, GIF, BMP, PNG (and TIFF, ICO) files. Each picture is decoded once and
// rendered to the device pixels it is shown at, and the decoded original is freed at once,
// so a large photograph leaves an 800 × 400 bitmap behind, not its full size.
//
// Error numbers (the core shows them as they are): kPictureErrorFileUnreadable (75) when the
// file cannot be opened or read, with the system's own description of why; kPictureErrorInvalid
// (481, "Invalid picture") when GDI+ cannot decode or draw what it read. A GIF shows its first
// frame. A GdiplusSession must be alive while this is used.
class GdiplusImageApi : public ImageApi {
 public:
  // The PNG bytes of a built-in picture, empty for an unknown name.
  using BuiltinLookup = std::function<std::span<const std::uint8_t>(std::string_view name)>;

  GdiplusImageApi(BuiltinLookup lookup, DisplayScale scale);

  SharedPicture BuiltinPicture(std::string_view name) override;
  bool FileExists(std::string_view path) override;
  DecodedPicture DecodeFile(std::string_view path, int box_width, int box_height) override;

 private:
  DecodedPicture DecodeFileOnce(std::string_view path, int box_width, int box_height);
  BuiltinLookup lookup_;
  DisplayScale scale_;
  std::map<std::string, SharedPicture, std::less<>> builtin_;
};

}  // namespace kt::win32
