#pragma once

#include <string>
#include <string_view>

namespace kt::win32 {

// Text is UTF-8 inside the program and UTF-16 at the system's W calls. Invalid UTF-8 becomes
// U+FFFD rather than being dropped, so a path the system cannot open still reads recognisably
// in a message.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

}  // namespace kt::win32
