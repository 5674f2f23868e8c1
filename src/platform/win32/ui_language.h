#pragma once

#include <memory>
#include <string>

#include "languages/catalogue_choice.h"
#include "languages/mo_catalogue.h"

namespace kt::win32 {

// The user's interface language as a locale name ("en-US"), from GetUserDefaultUILanguage;
// "" when the system does not say.
std::string UserUiLanguage();

// The catalogue the executable carries for `catalogue` (a .mo file as an RCDATA resource,
// catalogues.rc); nullptr for the source texts or a catalogue the executable lacks.
std::unique_ptr<MoCatalogue> LoadCatalogue(Catalogue catalogue);

}  // namespace kt::win32
