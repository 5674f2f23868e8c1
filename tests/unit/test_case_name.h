#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

// A parameterised case's name made from the input it tests, so that names read as what they
// check and stay the same from build to build (the default prints the case's raw bytes,
// pointers included). Letters and digits stay; '-' reads "minus", '.' "point", every other
// run of characters becomes one '_'; the case's index ends the name, which keeps it unique.
inline std::string TestCaseName(std::string_view input, std::size_t index) {
  std::string name;
  const auto separate = [&name] {
    if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  };
  for (const char c : input) {
    const bool letter_or_digit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (letter_or_digit) {
      name += c;
    } else if (c == '-' || c == '.') {
      separate();
      name += c == '-' ? "minus_" : "point_";
    } else {
      separate();
    }
  }
  if (name.empty() || name == "_") {
    name = "empty_";
  }
  separate();
  return name + std::to_string(index);
}

}  // namespace kt
