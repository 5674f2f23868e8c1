#include "toolkit/elide_text.h"

#include <vector>

namespace kt::ui {

namespace {

constexpr std::string_view kEllipsis = "…";

// Byte offsets at which a UTF-8 character starts, and the text's end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      starts.push_back(i);
    }
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

std::string ElideMiddle(std::string_view text,
                        const FontSpec& font,
                        double max_width,
                        TextMeasurer& measurer) {
  if (measurer.MeasureText(text, font).width <= max_width) {
    return std::string(text);
  }
  const std::vector<std::size_t> starts = CharacterStarts(text);
  const std::size_t characters = starts.size() - 1;
  const auto build = [&](std::size_t kept) {
    // Of `kept` characters, the end keeps the larger half: that is where the file name is.
    const std::size_t head = kept / 2;
    const std::size_t tail = kept - head;
    return std::string(text.substr(0, starts[head])) + std::string(kEllipsis) +
           std::string(text.substr(starts[characters - tail]));
  };
  // The most characters that fit, found by halving: widths grow with the characters kept.
  std::size_t low = 0;
  std::size_t high = characters - 1;
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (measurer.MeasureText(build(mid), font).width <= max_width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return build(low);
}

}  // namespace kt::ui
