#pragma once

#include <string>
#include <string_view>

namespace kt {

// The catalogue of the user's language: the translation of each marked text. Installed once
// by each program's entry before anything is shown (GettextCatalogue over glibc on Linux, the
// catalogues inside the .exe on Windows) and read on any thread afterwards. The source texts
// are the Simplified Chinese ones; a text the catalogue lacks is shown as it is.
class TextCatalogue {
 public:
  virtual ~TextCatalogue() = default;
  // `source` is a marked text, NUL-terminated; the answer lives as long as the catalogue.
  virtual const char* Lookup(const char* source) const = 0;
  // A text whose wording depends on a count: `singular` is the source text's key; `plural`
  // the key's second form, as gettext's catalogues hold both.
  virtual const char* LookupPlural(const char* singular,
                                   const char* plural,
                                   unsigned long count) const = 0;
};

// The one catalogue in use. Marking a text is a call to Tr, and Tr must be reachable from
// every neutral file without a catalogue handed down each constructor, as gettext itself is.
inline const TextCatalogue*& InstalledTextCatalogue() {
  static const TextCatalogue* catalogue = nullptr;
  return catalogue;
}

// `catalogue` must outlive every Tr call; nullptr shows the source texts.
inline void InstallTextCatalogue(const TextCatalogue* catalogue) {
  InstalledTextCatalogue() = catalogue;
}

// The user's language's form of a marked text: `Tr("完成")`. A copy, so that it fits every
// caption setter. xgettext finds the marks by
// this name (po/README.md).
inline std::string Tr(const char* source) {
  const TextCatalogue* catalogue = InstalledTextCatalogue();
  return catalogue == nullptr ? source : catalogue->Lookup(source);
}

// A text with a count in it, such as "%d分钟": both forms are the source, as Chinese has one.
inline std::string TrPlural(const char* singular, const char* plural, unsigned long count) {
  const TextCatalogue* catalogue = InstalledTextCatalogue();
  return catalogue == nullptr ? (count == 1 ? singular : plural)
                              : catalogue->LookupPlural(singular, plural, count);
}

// Marks a text kept in a constant, so that xgettext extracts it; Tr translates it where it is
// shown.
constexpr const char* TrMark(const char* source) {
  return source;
}

// `pattern` with its first `placeholder` ("%s", "%d") replaced by `value`: the translated
// patterns keep the placeholder where their language wants the value.
inline std::string FillIn(std::string_view pattern,
                          std::string_view placeholder,
                          std::string_view value) {
  std::string text(pattern);
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace kt
