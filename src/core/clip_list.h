#pragma once

#include <string>
#include <vector>

namespace kt {

// The rotation's entries of a stored picture list: the texts between its "|" (empty ones
// included), then "0", which stands for the built-in chart.
std::vector<std::string> SplitClipList(const std::string& list_text);

}  // namespace kt
