#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kt::win32 {

// Text is UTF-8 inside the program and UTF-16 at the system's wide-character calls, which keep
// every character whatever the ANSI code page holds. Both forms keep embedded NUL characters.
//
// Widen and Narrow are for what is shown and opened: text that is not valid in its encoding
// becomes U+FFFD rather than being dropped, so a path the system cannot open still reads
// recognisably in a message.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// TryWiden and TryNarrow are for what is stored or compared, such as the registry, which must
// not store what it was not given: text that is not valid in its encoding gives nullopt.
std::optional<std::wstring> TryWiden(std::string_view utf8);
std::optional<std::string> TryNarrow(std::wstring_view wide);

}  // namespace kt::win32
