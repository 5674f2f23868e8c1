#include "core/picture_rotation.h"

#include "core/clip_list.h"
#include "core/program_settings.h"

namespace kt {

void PictureRotation::LoadClipEntries(const std::string& list_text) {
  ClipEntries = SplitClipList(list_text);
  ClipCount = static_cast<std::int32_t>(ClipEntries.size());
  ClipIndex = 0;
}

std::optional<std::string> PictureRotation::NextClip(ProductSettings& settings) {
  // A list the panel stored is loaded on its first entry and then moved on past it, so it
  // begins with its second; a list read from the settings begins with its first.
  std::string stored;
  if (ClipCount == 0) {
    if (!ClipListText.empty()) {
      LoadClipEntries(ClipListText);
    }
    if (ClipCount == 0) {
      stored = ReadSetting(settings, kTavioClips);
    }
  }

  if (!stored.empty()) {
    ClipListText = stored;
    LoadClipEntries(stored);
  } else if (ClipCount > 0) {
    ClipIndex = (ClipIndex + 1) % ClipCount;
  }
  if (ClipCount == 0) {
    return std::nullopt;
  }

  const std::string& entry = ClipEntries[static_cast<std::size_t>(ClipIndex)];
  if (entry == "0") {
    return std::string();
  }
  return entry;
}

}  // namespace kt
