#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::gtk {

// Key, value, section and entry names compare as the system compares them: without regard
// to letter case, character by character (simple upper-casing, no expansions such as ß to
// SS). Text that is not UTF-8 is folded in its ASCII letters only.
std::string FoldName(std::string_view name);
bool SameName(std::string_view a, std::string_view b);

// The parts of a key path between its "\" separators; empty parts are dropped.
std::vector<std::string> SplitKeyPath(std::string_view path);
std::string JoinKeyPath(const std::vector<std::string>& parts);

// UTF-8 and the UTF-16LE bytes of the registry's text data, with any embedded zero kept
// (GLib's converters stop at the first one, and multi-string data holds several). Bytes of
// the text that are not UTF-8 go through both ways unchanged, as lone surrogates.
std::string Utf8ToUtf16Le(std::string_view utf8);
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);

}  // namespace kt::gtk
