#pragma once

#include <string>
#include <string_view>

namespace kt::win32 {

// Text is UTF-8 inside the program and UTF-16 at the system's W calls. These forms are for
// what is shown and opened: text that is not valid in its encoding becomes U+FFFD rather than
// being dropped, so a path the system cannot open still reads recognisably in a message. The
// registry, which must not store what it was not given, uses the strict forms of utf16_text.h.
std::wstring ToWide(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace kt::win32
