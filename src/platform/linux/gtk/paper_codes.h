#pragma once

#include <cstdint>
#include <string>

namespace kt::gtk {

// Windows paper size codes (DMPAPER_*) and GTK's paper names (PWG 5101.1) for the sizes
// both know. 256 is a size of the user's own.
std::int16_t PaperCodeOf(const std::string& gtk_name);
// "" for a code without a GTK name.
std::string PaperNameOf(std::int32_t code);

}  // namespace kt::gtk
