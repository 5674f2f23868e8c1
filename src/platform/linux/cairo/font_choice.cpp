#include "platform/linux/cairo/font_choice.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace kt::gtk {

namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// The families of installed fonts that cover Simplified Chinese, in fontconfig's order.
std::vector<std::string> ChineseFamilies() {
  std::vector<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
        families.emplace_back(reinterpret_cast<const char*>(family));
      }
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcLangSetDestroy(languages);
  FcPatternDestroy(pattern);
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace

std::string FindLatinFamily() {
  std::string found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=en"));
  if (pattern == nullptr) {
    return found;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      found = reinterpret_cast<const char*>(family);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

bool IsSongFace(std::string_view face) {
  return face == "宋体" || Lowered(face) == "simsun";
}

std::string FindSongFamily() {
  const std::vector<std::string> families = ChineseFamilies();
  for (const std::string& family : families) {
    if (Lowered(family) == "simsun") {
      return family;
    }
  }
  // Song (mainland) and Ming (Taiwan, Hong Kong) name the same serif style; prefer faces made
  // for Simplified Chinese.
  const char* const kSongStyles[] = {"uming cn", "song", "serif cjk sc", "ming", "serif cjk"};
  for (const char* style : kSongStyles) {
    for (const std::string& family : families) {
      if (Lowered(family).find(style) != std::string::npos) {
        return family;
      }
    }
  }
  return families.empty() ? std::string() : families.front();
}

const std::string& FontChoice::FamilyFor(std::string_view face) {
  if (IsSongFace(face)) {
    if (!song_resolved_) {
      song_family_ = FindSongFamily();
      if (song_family_.empty()) {
        song_family_ = "serif";
      }
      if (writing_ == TextWriting::kLatin) {
        // A Pango family list: each character from the first family that has it. The generic
        // "sans-serif" in such a list gives the Song face here (Pango lets fontconfig sort the
        // whole list), so the family it stands for is named.
        const std::string latin = FindLatinFamily();
        if (!latin.empty()) {
          song_family_ = latin + "," + song_family_;
        }
      }
      song_resolved_ = true;
    }
    return song_family_;
  }
  if (face != last_face_) {
    last_face_ = std::string(face);
    last_family_ = last_face_;
  }
  return last_family_;
}

}  // namespace kt::gtk
