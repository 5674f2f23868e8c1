/*
 * Turns a user's language preferences into one catalogue. PosixLanguages gathers locale names from
 * environment variables in order of preference, and ChooseCatalogue walks such a list, cutting
 * each name into parts and stopping at the first one that a catalogue serves. Nothing is kept
 * between calls.
 */
#include "languages/catalogue_choice.h"

#include <algorithm>
#include <optional>

namespace kt {

namespace {

// "zh_TW.UTF-8@latin" or "zh-Hant-TW" as its parts: the language, the script, the region.
struct LanguageTag {
  std::string language;
  std::string script;
  std::string region;
};

LanguageTag ParseTag(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    // Without another separator the search gives npos, which min turns into the end of the name.
    // For "zh_TW" the ends are 2 and 5, and start then becomes 6, past the size, which stops the
    // loop.
    const std::size_t end = std::min(name.find_first_of("_-", start), name.size());
    parts.emplace_back(name.substr(start, end - start));
    start = end + 1;
  }
  LanguageTag tag;
  tag.language = parts.empty() ? "" : parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // Length alone tells a script from a region: "Hant" has four letters, "TW" has not.
    if (parts[i].size() == 4) {
      tag.script = parts[i];
    } else {
      tag.region = parts[i];
    }
  }
  return tag;
}

bool NamesNoLanguage(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// The catalogue that serves one language, if the programs have one for it.
std::optional<Catalogue> CatalogueFor(std::string_view name) {
  const LanguageTag tag = ParseTag(name);
  if (tag.language == "en") {
    return Catalogue::kEnglish;
  }
  if (tag.language == "zh") {
    // A written script outranks the region, so "zh-Hans-TW" gets the source texts while a bare
    // "zh_HK" counts as Traditional.
    const bool traditional =
        tag.script == "Hant" ||
        (tag.script.empty() && (tag.region == "TW" || tag.region == "HK" || tag.region == "MO"));
    return traditional ? Catalogue::kTraditionalChinese : Catalogue::kSource;
  }
  return std::nullopt;
}

}  // namespace

TextWriting WritingOf(Catalogue catalogue) {
  return catalogue == Catalogue::kEnglish ? TextWriting::kLatin : TextWriting::kChinese;
}

std::string_view CatalogueName(Catalogue catalogue) {
  switch (catalogue) {
    case Catalogue::kEnglish:
      return "en";
    case Catalogue::kTraditionalChinese:
      return "zh_TW";
    case Catalogue::kSource:
      break;
  }
  return "";
}

Catalogue ChooseCatalogue(const std::vector<std::string>& languages) {
  bool named_a_language = false;
  for (const std::string& language : languages) {
    if (NamesNoLanguage(language)) {
      continue;
    }
    // Set even when no catalogue fits, so a list of only "de" ends in English but one of only "C"
    // in the source texts.
    named_a_language = true;
    if (const std::optional<Catalogue> catalogue = CatalogueFor(language)) {
      return *catalogue;
    }
  }
  return named_a_language ? Catalogue::kEnglish : Catalogue::kSource;
}

std::vector<std::string> PosixLanguages(std::string (*variable)(const char* name)) {
  std::vector<std::string> languages;
  const std::string list = variable("LANGUAGE");
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start) {
      languages.push_back(list.substr(start, end - start));
    }
    start = end + 1;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = variable(name);
    // The first set variable ends the search even when it holds "C"; LANG is then not read.
    if (!value.empty()) {
      languages.push_back(std::move(value));
      break;
    }
  }
  return languages;
}

}  // namespace kt
