// Implements: the catalogue of the user's language through glibc's gettext.
// Cannot: change language while the program runs (glibc reads the catalogue once).

#include "platform/linux/gettext/gettext_catalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace kt::gtk {

namespace {

constexpr const char* kDomain = KT_TEXT_DOMAIN;

bool HasCatalogue(const std::string& folder, std::string_view name) {
  std::error_code error;
  return std::filesystem::is_regular_file(
      std::filesystem::path(folder) / name / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), error);
}

bool IsPlainC(const char* locale) {
  return locale == nullptr || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0;
}

}  // namespace

std::vector<std::string> GettextCatalogue::LocaleFolders(const std::string& program_folder) {
  std::vector<std::string> folders;
  if (!program_folder.empty()) {
    folders.push_back(program_folder + "/../share/locale");
  }
  folders.emplace_back(KT_BUILD_LOCALE_DIR);
  return folders;
}

std::unique_ptr<GettextCatalogue> GettextCatalogue::SetUp(
    const std::vector<std::string>& languages,
    const std::vector<std::string>& locale_folders) {
  const Catalogue catalogue = ChooseCatalogue(languages);
  if (catalogue == Catalogue::kSource) {
    return nullptr;
  }
  const std::string name(CatalogueName(catalogue));
  for (const std::string& folder : locale_folders) {
    if (!HasCatalogue(folder, name)) {
      continue;
    }
    if (IsPlainC(std::setlocale(LC_MESSAGES, nullptr))) {
      std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    // glibc takes the catalogue from LANGUAGE's list; GTK's own texts follow the same choice.
    setenv("LANGUAGE", name.c_str(), 1);
    bindtextdomain(kDomain, folder.c_str());
    // The catalogues are UTF-8, as every text the program draws, whatever the locale's
    // character set.
    bind_textdomain_codeset(kDomain, "UTF-8");
    return std::unique_ptr<GettextCatalogue>(new GettextCatalogue(catalogue, folder));
  }
  return nullptr;
}

const char* GettextCatalogue::Lookup(const char* source) const {
  return dgettext(kDomain, source);
}

const char* GettextCatalogue::LookupPlural(const char* singular,
                                           const char* plural,
                                           unsigned long count) const {
  return dngettext(kDomain, singular, plural, count);
}

}  // namespace kt::gtk
