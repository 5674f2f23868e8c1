#include "core/clip_list.h"

namespace kt {

std::vector<std::string> SplitClipList(const std::string& list_text) {
  std::vector<std::string> entries;
  const std::string text = list_text + "|0";
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) {
      entries.push_back(text.substr(start));
      return entries;
    }
    entries.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

}  // namespace kt
