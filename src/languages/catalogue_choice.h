#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The catalogues the programs carry, besides the source texts.
enum class Catalogue {
  kSource,              // Simplified Chinese, the texts as written in the code
  kEnglish,             // po/en.po
  kTraditionalChinese,  // po/zh_TW.po
};

// The folder name of a catalogue under share/locale and po/ ("en", "zh_TW"); "" for kSource.
std::string_view CatalogueName(Catalogue catalogue);

// The writing of a catalogue's texts, which decides the face that stands for the forms' 宋体.
enum class TextWriting {
  kChinese,  // the source texts and Traditional Chinese: the Song face
  kLatin,    // English: a Latin face, as the Song face spaces Latin letters like a typewriter
};

TextWriting WritingOf(Catalogue catalogue);

// The catalogue for a list of the user's languages, most wanted first, as POSIX locale names
// ("zh_TW.UTF-8", "en", "C") or as Windows locale names ("en-US", "zh-Hant-TW"). The first
// language the programs have wins (any Chinese but Traditional is the source). A list that
// names no language at all (empty, or only "C"/"POSIX") keeps the source texts, the program as
// it always was; a list of languages none of which the programs have falls back to English,
// which serves a reader of another language better than Chinese.
Catalogue ChooseCatalogue(const std::vector<std::string>& languages);

// The user's languages on Linux from the variables glibc reads: LANGUAGE's list, then the
// first set of LC_ALL, LC_MESSAGES and LANG. Unlike glibc, LANGUAGE counts in the "C" locale
// too: a fresh system has no locale but C.UTF-8, and `LANGUAGE=en` must still mean English.
// `variable` answers a variable's value, "" when it is unset.
std::vector<std::string> PosixLanguages(std::string (*variable)(const char* name));

}  // namespace kt
