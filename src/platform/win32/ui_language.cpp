// Implements: the user's interface language and the catalogues carried as resources.
// Cannot: follow a change of the display language while the program runs.

#include "platform/win32/ui_language.h"

#include "platform/win32/windows_headers.h"

#include <cctype>

#include "platform/win32/utf16_text.h"

namespace kt::win32 {

std::string UserUiLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                       LOCALE_NAME_MAX_LENGTH, 0) == 0) {
    return "";
  }
  return Narrow(name);
}

std::unique_ptr<MoCatalogue> LoadCatalogue(Catalogue catalogue) {
  std::string name(CatalogueName(catalogue));
  if (name.empty()) {
    return nullptr;
  }
  // catalogues.rc names each resource CATALOGUE_ and the catalogue's name in capitals.
  std::wstring resource = L"CATALOGUE_";
  for (const char c : name) {
    resource.push_back(static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c))));
  }
  HRSRC found = FindResourceW(nullptr, resource.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(nullptr, found);
  const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
  if (bytes == nullptr) {
    return nullptr;
  }
  auto reader = std::make_unique<MoCatalogue>(
      std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, found)));
  return reader->empty() ? nullptr : std::move(reader);
}

}  // namespace kt::win32
