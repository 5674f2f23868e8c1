#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

// How many characters of an argument a message shows at most.
inline constexpr std::size_t kLongestShownArgument = 64;

// An argument as a message on a terminal may show it: characters that a terminal would act on
// (control characters, among them the escape that starts its commands) and bytes that are no
// UTF-8 are written as "\xNN", a backslash and a quote get a backslash before them, and an
// argument longer than kLongestShownArgument characters is cut there and ends with "...". Any
// other character, Chinese ones included, is shown as it is.
std::string ShownArgument(std::string_view argument);

}  // namespace kt
