#pragma once

#include <string>
#include <vector>

namespace kt::gtk {

// One entry of a file dialog's type list: its description and its glob patterns.
struct FilterEntry {
  std::string description;
  std::vector<std::string> patterns;
};

// The pairs of a NUL-separated filter list (description, NUL, patterns separated by ";",
// NUL, ...); the list ends at the first empty piece. Patterns lose surrounding spaces; a
// description without patterns gives an entry that matches nothing.
std::vector<FilterEntry> ParseFilter(const std::string& filter);

// A glob that matches without regard to letter case, as Windows patterns do.
std::string Caseless(const std::string& pattern);

}  // namespace kt::gtk
