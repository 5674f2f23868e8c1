/*
 * Makes pictures in two ways: built-in PNGs from memory, kept by name once decoded, and files at
 * the size of their box, decoded anew for each call. Either way the CairoPicture handed out is
 * given a function that decodes it again, and Track notes it in a weak list. LetPixelsGo and
 * MakePixels walk that list, so a picture that is not tracked is passed over by both.
 */
#include "platform/linux/pixbuf/pixbuf_image_api.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "assets/builtin_pictures.h"
#include "platform/linux/cairo/cairo_picture.h"
#include "platform/linux/pixbuf/heap_return.h"
#include "platform/linux/pixbuf/picture_size_check.h"

namespace kt::gtk {

namespace {

constexpr const char* kUnreadableDescription = "Path/File access error";
constexpr const char* kInvalidDescription = "Invalid picture";

}  // namespace

GdkPixbuf* PixbufImageApi::DecodePng(std::span<const std::uint8_t> png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) {
    return nullptr;
  }
  const bool written = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) != 0;
  // Closed even after a failed write, since a loader must be closed before its last reference
  // goes.
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != 0;
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixbuf != nullptr) {
    // The loader owns the pixbuf it returns; this reference keeps it past the unref below and
    // passes to the caller.
    g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return pixbuf;
}

SharedPicture PixbufImageApi::BuiltinPicture(std::string_view name) {
  if (const auto it = builtin_.find(name); it != builtin_.end()) {
    return it->second;
  }
  const assets::BuiltinPicture* builtin = assets::FindBuiltinPicture(name, language_);
  if (builtin == nullptr) {
    return nullptr;
  }
  GdkPixbuf* pixbuf = DecodePng(builtin->png);
  if (pixbuf == nullptr) {
    return nullptr;
  }
  // The decoder copies the span, not the bytes, so these must outlive the picture.
  const std::span<const std::uint8_t> png = builtin->png;
  std::shared_ptr<const CairoPicture> picture =
      CairoPicture::FromPixbuf(pixbuf, [png]() -> cairo_surface_t* {
        GdkPixbuf* again = DecodePng(png);
        if (again == nullptr) {
          return nullptr;
        }
        cairo_surface_t* surface = CairoPicture::SurfaceFromPixbuf(again);
        g_object_unref(again);
        return surface;
      });
  g_object_unref(pixbuf);
  if (picture == nullptr) {
    return nullptr;
  }
  Track(picture);
  // Only a success is kept: a name that failed is looked up and decoded again at the next call.
  builtin_.emplace(std::string(name), picture);
  return picture;
}

bool PixbufImageApi::FileExists(std::string_view path) {
  const std::string file(path);
  struct stat info {};
  // stat follows links, so a link to a regular file counts, while a folder does not.
  return !file.empty() && stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

DecodedPicture PixbufImageApi::DecodeFile(std::string_view path, int box_width, int box_height) {
  DecodedPicture result = DecodeFileAt(path, box_width, box_height, scale_);
  if (result.picture == nullptr) {
    return result;
  }
  // The same file decodes again to the same pixels when the rest screen needs them back.
  auto decoder = [file = std::string(path), box_width, box_height, scale = scale_] {
    const DecodedPicture again = DecodeFileAt(file, box_width, box_height, scale);
    // A failed decode leaves a null picture, which the cast passes on as null. The reference taken
    // below lets the surface outlive `again`.
    const auto* picture = dynamic_cast<const CairoPicture*>(again.picture.get());
    return picture != nullptr ? cairo_surface_reference(picture->surface()) : nullptr;
  };
  const auto* decoded = static_cast<const CairoPicture*>(result.picture.get());
  // DecodeFileAt's picture has no decoder, so a second one that has it is built around the same
  // surface, without copying pixels.
  auto reloadable = std::make_shared<CairoPicture>(cairo_surface_reference(decoded->surface()),
                                                   std::move(decoder));
  result.picture = reloadable;
  Track(reloadable);
  return result;
}

void PixbufImageApi::Track(const std::shared_ptr<const CairoPicture>& picture) {
  // Dropping expired entries at each addition keeps the list from growing with every file decoded.
  // Built-in pictures stay, as the map holds them.
  std::erase_if(reloadable_, [](const auto& weak) { return weak.expired(); });
  reloadable_.push_back(picture);
}

void PixbufImageApi::LetPixelsGo() {
  for (const auto& weak : reloadable_) {
    if (const auto picture = weak.lock()) {
      picture->LetPixelsGo();
    }
  }
  // Comes last, when the loop has let the pixels go and their memory can be returned.
  GiveFreeHeapBack();
}

void PixbufImageApi::MakePixels() {
  for (const auto& weak : reloadable_) {
    if (const auto picture = weak.lock()) {
      picture->MakePixels();
    }
  }
}

DecodedPicture PixbufImageApi::DecodeFileAt(std::string_view path,
                                            int box_width,
                                            int box_height,
                                            double scale) {
  const std::string file(path);
  // A box 101 wide at scale 1.5 gives 151.5, rounded to 152. At least 1, because gdk-pixbuf takes
  // no zero size and reads -1 as no constraint.
  const int width = std::max(1, static_cast<int>(std::lround(box_width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(box_height * scale)));
  DecodedPicture result;
  if (DeclaresTooManyPixels(file)) {
    result.error_number = kPictureErrorInvalid;
    result.error_description = kInvalidDescription;
    return result;
  }
  GError* error = nullptr;
  // Stretched to the box, as the picture element shows it, without keeping the proportions.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_scale(file.c_str(), width, height, FALSE, &error);
  if (pixbuf != nullptr) {
    // A camera's photograph comes out the way up it was taken (its Exif orientation). One
    // to be turned a quarter is decoded again at the box's size turned, then turned.
    const gchar* orientation = gdk_pixbuf_get_option(pixbuf, "orientation");
    // Orientations 5 to 8 swap the sides: for a 300 by 200 box the file is decoded at 200 by 300,
    // and turning makes it 300 by 200. Should the second decode fail, the first pixbuf is used.
    if (orientation != nullptr && orientation[0] >= '5' && orientation[0] <= '8' &&
        orientation[1] == '\0') {
      if (GdkPixbuf* turned =
              gdk_pixbuf_new_from_file_at_scale(file.c_str(), height, width, FALSE, nullptr)) {
        g_object_unref(pixbuf);
        pixbuf = turned;
      }
    }
    // Returns a new reference even when there is nothing to turn, so the old one is released
    // either way.
    GdkPixbuf* upright = gdk_pixbuf_apply_embedded_orientation(pixbuf);
    g_object_unref(pixbuf);
    pixbuf = upright;
  }
  if (pixbuf == nullptr) {
    // A null error, as when only the turning failed, counts as an invalid picture.
    const bool unreadable = error != nullptr && error->domain == G_FILE_ERROR;
    result.error_number = unreadable ? kPictureErrorFileUnreadable : kPictureErrorInvalid;
    result.error_description = unreadable ? kUnreadableDescription : kInvalidDescription;
    if (error != nullptr) {
      g_error_free(error);
    }
    return result;
  }
  result.picture = CairoPicture::FromPixbuf(pixbuf);
  g_object_unref(pixbuf);
  if (result.picture == nullptr) {
    result.error_number = kPictureErrorInvalid;
    result.error_description = kInvalidDescription;
  }
  return result;
}

}  // namespace kt::gtk
