#include "assets/builtin_pictures.h"

#include <algorithm>

namespace kt::assets {

namespace {

const BuiltinPicture* FindInSet(std::string_view name, std::string_view language) {
  const std::span<const BuiltinPicture> pictures = AllBuiltinPictures();
  const auto found = std::ranges::find_if(pictures, [&](const BuiltinPicture& picture) {
    return picture.language == language && picture.name == name;
  });
  return found == pictures.end() ? nullptr : &*found;
}

}  // namespace

const BuiltinPicture* FindBuiltinPicture(std::string_view name, std::string_view language) {
  if (!language.empty()) {
    if (const BuiltinPicture* own = FindInSet(name, language)) {
      return own;
    }
  }
  return FindInSet(name, {});
}

}  // namespace kt::assets
