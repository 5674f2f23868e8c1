/*
 * Finds a picture by scanning the table from its start for an exact, case-sensitive name.
 */
#include "assets/builtin_pictures.h"

#include <algorithm>

namespace kt::assets {

const BuiltinPicture* FindBuiltinPicture(std::string_view name) {
  const std::span<const BuiltinPicture> pictures = AllBuiltinPictures();
  const auto found = std::ranges::find(pictures, name, &BuiltinPicture::name);
  // Points at the table's own element, not into the local span, so it stays valid after return.
  return found == pictures.end() ? nullptr : &*found;
}

}  // namespace kt::assets
