#pragma once

#include <string>
#include <string_view>

#include "languages/catalogue_choice.h"

namespace kt::gtk {

// Which installed family stands for a face the forms name. For 宋体 (SimSun) fontconfig is
// asked for SimSun itself, then for a Song/Ming-style Chinese face (AR PL UMing, Noto Serif
// CJK SC, ...), then for any face that covers Simplified Chinese; other faces are passed on as
// they are named, and Pango falls back per character where they lack a glyph.
// For texts in Latin writing 宋体 stands for the desktop's sans-serif face instead, with that
// Chinese face after it for the Chinese a text may still hold (a picture's path): the Latin
// letters of a Song face are spaced like a typewriter's.
// Answers are looked up once per face and kept.
class FontChoice {
 public:
  explicit FontChoice(TextWriting writing = TextWriting::kChinese) : writing_(writing) {}

  // The family to ask Pango for.
  const std::string& FamilyFor(std::string_view face);

 private:
  TextWriting writing_;
  std::string song_family_;
  bool song_resolved_ = false;
  std::string last_face_;
  std::string last_family_;
};

// Whether the forms' face name stands for 宋体 / SimSun.
bool IsSongFace(std::string_view face);

// An installed family for 宋体, by the order above; empty when no Chinese face is installed.
std::string FindSongFamily();

// The family fontconfig gives English texts for "sans-serif" (DejaVu Sans on Debian); empty
// when it gives none.
std::string FindLatinFamily();

}  // namespace kt::gtk
