#pragma once

#include <string>
#include <string_view>

namespace kt::win32 {

// UTF-8 to UTF-16 and back, NUL characters included.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace kt::win32
