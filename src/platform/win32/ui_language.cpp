// Implements: the user's interface language and the catalogues carried as resources.
// Cannot: follow a change of the display language while the program runs.

#include "platform/win32/ui_language.h"

#include "platform/win32/windows_headers.h"

#include <algorithm>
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

std::vector<std::string> UserLanguages() {
  std::vector<std::string> languages;
  wchar_t list[256] = {};
  const DWORD length = GetEnvironmentVariableW(L"LANGUAGE", list, 256);
  if (length > 0 && length < 256) {
    const std::string text = Narrow(std::wstring(list, length));
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find(':', start), text.size());
      if (end > start) {
        languages.push_back(text.substr(start, end - start));
      }
      start = end + 1;
    }
  }
  languages.push_back(UserUiLanguage());
  return languages;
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
