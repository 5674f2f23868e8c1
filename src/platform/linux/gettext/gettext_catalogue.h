#pragma once

#include <memory>
#include <string>
#include <vector>

#include "languages/catalogue_choice.h"
#include "platform/text_catalogue.h"

namespace kt::gtk {

// The marked texts through glibc's gettext (dgettext over share/locale/<name>/LC_MESSAGES/
// korvel-tavio.mo), in the catalogue ChooseCatalogue picks from the user's languages.
// glibc alone would not fall back to English for a language the program lacks, and ignores
// LANGUAGE in the "C" locale; SetUp makes it read the chosen catalogue in both cases.
class GettextCatalogue : public TextCatalogue {
 public:
  // Chooses the catalogue for `languages` (PosixLanguages of the environment) and, unless that
  // is the source texts, points glibc at it: LANGUAGE names the one catalogue, and a "C"
  // locale for messages becomes C.UTF-8, which every glibc system has and in which glibc
  // reads LANGUAGE. `locale_folders` are tried in turn for a folder holding the catalogue.
  // nullptr when the source texts are what the user reads, or no folder holds the catalogue.
  // Call before any thread starts: it changes the environment and the locale.
  static std::unique_ptr<GettextCatalogue> SetUp(const std::vector<std::string>& languages,
                                                 const std::vector<std::string>& locale_folders);

  // The folders a program at `program_folder` looks in: share/locale beside its bin/ when it
  // is installed, then the build tree's.
  static std::vector<std::string> LocaleFolders(const std::string& program_folder);

  Catalogue catalogue() const { return catalogue_; }
  const std::string& folder() const { return folder_; }

  const char* Lookup(const char* source) const override;
  const char* LookupPlural(const char* singular,
                           const char* plural,
                           unsigned long count) const override;

 private:
  GettextCatalogue(Catalogue catalogue, std::string folder)
      : catalogue_(catalogue), folder_(std::move(folder)) {}

  Catalogue catalogue_;
  std::string folder_;
};

}  // namespace kt::gtk
