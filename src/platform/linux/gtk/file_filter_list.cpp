#include "platform/linux/gtk/file_filter_list.h"

#include <algorithm>
#include <cctype>

#include "dialogs/dialog_text.h"

namespace kt::gtk {

std::vector<FilterEntry> ParseFilter(const std::string& filter) {
  const std::vector<std::string_view> pieces = SplitAtNuls(filter);
  std::vector<FilterEntry> entries;
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    FilterEntry entry{std::string(pieces[i]), {}};
    if (i + 1 < pieces.size()) {
      const std::string_view list = pieces[i + 1];
      std::size_t from = 0;
      while (from <= list.size()) {
        const std::size_t semicolon = std::min(list.find(';', from), list.size());
        std::string pattern(list.substr(from, semicolon - from));
        pattern.erase(0, pattern.find_first_not_of(' '));
        pattern.erase(pattern.find_last_not_of(' ') + 1);
        if (!pattern.empty()) {
          entry.patterns.push_back(pattern);
        }
        from = semicolon + 1;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string Caseless(const std::string& pattern) {
  std::string out;
  for (const char c : pattern) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u) != 0) {
      out += '[';
      out += static_cast<char>(std::tolower(u));
      out += static_cast<char>(std::toupper(u));
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace kt::gtk
