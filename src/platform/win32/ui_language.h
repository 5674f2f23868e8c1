#pragma once

#include <memory>
#include <string>
#include <vector>

#include "languages/catalogue_choice.h"
#include "languages/mo_catalogue.h"

namespace kt::win32 {

// The user's interface language as a locale name ("en-US"), from GetUserDefaultUILanguage;
// "" when the system does not say.
std::string UserUiLanguage();

// The user's languages, most wanted first: the list in the LANGUAGE variable, which gettext
// programs honour on Windows too (and which a session under Wine can set without a locale of
// its own), then UserUiLanguage.
std::vector<std::string> UserLanguages();

// The catalogue the executable carries for `catalogue` (a .mo file as an RCDATA resource,
// catalogues.rc); nullptr for the source texts or a catalogue the executable lacks.
std::unique_ptr<MoCatalogue> LoadCatalogue(Catalogue catalogue);

}  // namespace kt::win32
