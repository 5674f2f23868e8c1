#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_api.h"
#include "platform/win32/display_scale.h"

namespace kt::win32 {

class GdiPicture;

// Pictures through GDI+: the built-in ones from the PNG bytes embedded in the program, and
// the user's own JPEG, GIF, BMP, PNG (and TIFF, ICO) files. Each picture is decoded once and
// rendered to the device pixels it is shown at, and the decoded original is freed at once,
// so a large photograph leaves an 800 × 400 bitmap behind, not its full size. Every picture
// keeps what it needs to be decoded again (a built-in one its embedded bytes, a file its path
// and box), so that the window system can let the pixels of all of them go between rests.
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

  // The window system, when no form shows any more: frees the pixels of every picture made
  // here that is still in use (they are decoded again before they are drawn), and compacts
  // the heap.
  void LetPixelsGo();
  // Decodes them all again (the window system prefers to paint off screen, which decodes
  // just the pictures drawn).
  void MakePixels();

 private:
  void Track(const std::shared_ptr<const GdiPicture>& picture);

  BuiltinLookup lookup_;
  DisplayScale scale_;
  std::map<std::string, SharedPicture, std::less<>> builtin_;
  std::vector<std::weak_ptr<const GdiPicture>> reloadable_;
};

}  // namespace kt::win32
