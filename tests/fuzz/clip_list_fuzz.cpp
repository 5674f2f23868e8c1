// The stored picture list: any text splits into one entry more than it has "|" plus the
// chart's "0", and the entries joined again give the text back.

#include "core/clip_list.h"
#include "fuzz_input.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(kt::fuzz::AsText(data, size));
  const std::vector<std::string> entries = kt::SplitClipList(text);
  const auto bars = static_cast<std::size_t>(std::count(text.begin(), text.end(), '|'));
  if (entries.size() != bars + 2 || entries.back() != "0") {
    kt::fuzz::Broken();
  }
  std::string joined;
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    joined += (i == 0 ? "" : "|") + entries[i];
  }
  if (joined != text) {
    kt::fuzz::Broken();
  }
  return 0;
}
