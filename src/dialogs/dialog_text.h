#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the dialog functions. Text is UTF-8; lengths that the system sees are
// counted in UTF-16 units, as the system's buffers count them.
namespace kt {

// The number of UTF-16 units `text` takes (a character outside the basic plane takes two).
std::size_t Utf16Length(std::string_view text);

// `text` followed by NULs up to `chars` UTF-16 units; false (and `out` untouched) when the
// text is longer than that.
bool PadWithNuls(std::string_view text, std::size_t chars, std::string& out);

// The text before the first NUL character (the whole text when there is none).
std::string TrimAtNull(std::string_view buffer);

// A filter list as the file dialogs take it: every "|" and ":" becomes NUL, two NULs follow.
std::string ConvertFilter(std::string_view filter);

// The NUL-separated pieces of a converted filter, up to the first empty one, which ends the
// list.
std::vector<std::string_view> SplitAtNuls(std::string_view list);

// The n-th (1-based) description and pattern pair of a converted filter, as description,
// NUL, pattern; "" when there are fewer pairs or n is below 1.
std::string FilterPair(std::string_view filter, int n);

// Removes every NUL character.
std::string WithoutNuls(std::string_view text);

// A "|"-separated filter list ("所有(*.jpg)|*.jpg|...") with each description's name, the
// text before its "(", in the user's language; the patterns are left as they are, so a
// translator never sees them and a new pattern needs no new translation.
std::string TranslateFilterNames(std::string_view filter);

}  // namespace kt
