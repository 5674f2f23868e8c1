#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kt::fuzz {

// The fuzzer's bytes as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Several texts from one input: the parts between NUL bytes, at least `count` of them (the
// missing ones empty), so that one corpus file can hold a file and the names to look up.
inline std::vector<std::string> Parts(std::string_view text, std::size_t count) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < count) {
    const std::size_t zero = text.find('\0', start);
    if (zero == std::string_view::npos) {
      break;
    }
    parts.emplace_back(text.substr(start, zero - start));
    start = zero + 1;
  }
  parts.emplace_back(text.substr(std::min(start, text.size())));
  parts.resize(std::max(parts.size(), count));
  return parts;
}

// Stops the run with a finding that the sanitizers would not see: a broken property.
[[noreturn]] inline void Broken() {
  __builtin_trap();
}

}  // namespace kt::fuzz
