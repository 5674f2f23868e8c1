#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text_catalogue.h"

namespace kt {

// A catalogue read from the bytes of a GNU .mo file, as msgfmt writes them. The Windows program
// carries its catalogues as .mo bytes inside the .exe; Windows has no gettext, and libintl
// would add a DLL or a second static library, with its locale guessing, to a reader this
// small. The tests read the build's .mo files with it too.
class MoCatalogue : public TextCatalogue {
 public:
  // Empty (every text shown as its source) when `bytes` is no .mo file.
  explicit MoCatalogue(std::string bytes);

  const char* Lookup(const char* source) const override;
  const char* LookupPlural(const char* singular,
                           const char* plural,
                           unsigned long count) const override;

  bool empty() const { return translations_.empty(); }
  std::size_t size() const { return translations_.size(); }
  // Whether the header's Plural-Forms is a rule this reader evaluates (one form, or English's
  // two); any other rule is read as English's.
  bool plural_rule_known() const { return plural_rule_known_; }

 private:
  enum class PluralRule { kOneForm, kSingularForOne };
  void Parse();
  void ReadPluralRule(std::string_view header);

  std::string bytes_;
  // Each source text (for a plural text, its singular) to its translation's forms, NUL apart.
  std::unordered_map<std::string_view, std::string_view> translations_;
  PluralRule plural_rule_ = PluralRule::kSingularForOne;
  bool plural_rule_known_ = false;
};

}  // namespace kt
