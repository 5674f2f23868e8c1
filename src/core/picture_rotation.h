#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kt {

class ProductSettings;

// The rotation of the large picture through the custom pictures, in memory only. A list is
// loaded once and kept for the run; until one is loaded, the stored list is read again at the
// end of every rest, so that a list stored later is found.
struct PictureRotation {
  // Moves on to the rotation's next entry and returns the path to show, empty for the built-in
  // chart; nullopt while there is no list, when the picture stays as it is.
  std::optional<std::string> NextClip(ProductSettings& settings);

  // The list the panel stored last, taken up when no list is loaded yet.
  std::string ClipListText;
  std::vector<std::string> ClipEntries;
  std::int32_t ClipCount = 0;
  std::int32_t ClipIndex = 0;

 private:
  void LoadClipEntries(const std::string& list_text);
};

}  // namespace kt
