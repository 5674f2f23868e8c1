#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kt::gtk {

// INI files read and written with the rules of the system's profile functions: sections
// and entries found without regard to letter case, the first section of a name and the
// first entry of a name counting; blanks around names and values dropped; one pair of
// matching quotes around a value removed; lines beginning with ";" ignored.

// The entry's value in the file's text, or nullopt when the section or entry is missing.
std::optional<std::string> FindProfileEntry(std::string_view text,
                                            std::string_view section,
                                            std::string_view entry);
// The file's text with "entry=value" set: an existing entry keeps its place and spelling; a
// new entry goes after the section's last entry; a new section goes at the end.
std::string SetProfileEntry(std::string_view text,
                            std::string_view section,
                            std::string_view entry,
                            std::string_view value);
// The number at the start of a text as the profile functions read it: blanks, a sign, then
// decimal digits, or hexadecimal after "0x"; 0 when there is none. Overflow wraps.
uint32_t ParseProfileInteger(std::string_view text);

std::string ReadProfileText(const std::string& file,
                            std::string_view section,
                            std::string_view entry,
                            std::string_view default_text,
                            uint32_t buffer_chars);
uint32_t ReadProfileNumber(const std::string& file,
                           std::string_view section,
                           std::string_view entry,
                           int32_t default_value);
int32_t WriteProfileText(const std::string& file,
                         std::string_view section,
                         std::string_view entry,
                         std::string_view value);

// True when a regular file matches `pattern`, whose last part may hold "*" and "?".
bool FileMatchingPatternExists(const std::string& pattern);

}  // namespace kt::gtk
