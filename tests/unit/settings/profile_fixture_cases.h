#pragma once

#include <string_view>

namespace kt {

// What the profile functions read from tests/fixtures/settings/profile.ini (given a UTF-8
// byte-order mark), with "<default>  " as the default; the same on every platform.
struct ProfileFixtureCase {
  std::string_view section;
  std::string_view entry;
  std::string_view expected;
};

inline constexpr ProfileFixtureCase kProfileFixtureCases[] = {
    {"", "top", "before any section"},
    {"Main", "clips", "a|b"},
    {"MAIN", "Quoted", "  kept blanks  "},
    {"Main", "Single", "x"},
    {"Main", "Half", "\"open"},
    {"Main", "Empty", ""},
    {"Main", "Twice", "first"},
    {"Main", "Other", "<default>"},
    {"Main", "no equals sign here", "<default>"},
    {"Spaced Section", "Entry", "spaced"},
    {"中文", "键", "值"},
};

}  // namespace kt
