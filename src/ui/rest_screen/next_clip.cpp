/*
 * Steps the large picture through the user's picture list, falling back to the built-in chart for
 * entries that are empty, "0", missing or decoded to nothing. Once entries are loaded, later calls
 * no longer read the settings; they move ClipIndex on by one and wrap, so two entries give 0, 1,
 * 0.
 */
#include <string>

#include "core/error.h"
#include "core/product_settings.h"
#include "ui/rest_screen/clip_list.h"
#include "ui/rest_screen/fm_main.h"

namespace kt::ui {

void fmMain::LoadClipEntries(const std::string& list_text) {
  ClipEntries = SplitClipList(list_text);
  ClipCount = static_cast<std::int32_t>(ClipEntries.size());
  ClipIndex = 0;
}

void fmMain::NextClip() {
  std::string stored;
  if (ClipCount == 0) {
    if (!ClipListText.empty()) {
      LoadClipEntries(ClipListText);
    }
    if (ClipCount == 0) {
      settings_.ReadText("TavioClips", "", stored);
    }
  }

  if (!stored.empty()) {
    ClipListText = stored;
    LoadClipEntries(stored);
  } else if (ClipCount > 0) {
    ClipIndex = (ClipIndex + 1) % ClipCount;
  }
  if (ClipCount == 0) {
    return;
  }

  const std::string& entry = ClipEntries[static_cast<std::size_t>(ClipIndex)];
  bool builtin = entry.empty() || entry == "0" || !images_.FileExists(entry);
  if (!builtin) {
    // Puts the chart aside before the first custom picture replaces it; later calls find the store
    // filled and keep it.
    if (imEyesAid.GetPicture().IsEmpty()) {
      imEyesAid.SetPicture(imAid.GetPicture());
    }
    DecodedPicture decoded = images_.DecodeFile(entry, static_cast<int>(imAid.Width()),
                                                static_cast<int>(imAid.Height()));
    // On failure imAid keeps its old picture, and the next call goes on to the following entry.
    if (decoded.error_number != 0) {
      throw Error(decoded.error_number, "NextClip", decoded.error_description);
    }
    imAid.SetPicture(Picture(std::move(decoded.picture)));
    builtin = imAid.GetPicture().IsEmpty();
  }
  if (builtin && !imEyesAid.GetPicture().IsEmpty()) {
    imAid.SetPicture(imEyesAid.GetPicture());
  }
}

}  // namespace kt::ui
