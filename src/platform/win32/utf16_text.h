#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kt::win32 {

// UTF-8 inside the program, UTF-16 at the system's wide-character calls. Embedded zeros are
// kept. Text that is not valid in its encoding gives nullopt.
std::optional<std::wstring> Utf8ToWide(std::string_view utf8);
std::optional<std::string> WideToUtf8(std::wstring_view wide);

}  // namespace kt::win32
