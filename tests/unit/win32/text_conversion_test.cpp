/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, and what malformed UTF-8 turns
 * into.
 */
#include "platform/win32/text_conversion.h"

#include <gtest/gtest.h>

namespace kt::win32 {
namespace {

TEST(TextConversion, RoundTripsEveryPlaneOfUnicode) {
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"Korvel Bremo (Take a break 休息一会～)",
       L"Korvel Bremo (Take a break \u4F11\u606F\u4E00\u4F1A\uFF5E)"},
      {"C:\\Users\\José\\图片\\a|b.jpg", L"C:\\Users\\Jos\u00E9\\\u56FE\u7247\\a|b.jpg"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},  // outside the basic plane: a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToWide(c.utf8), c.wide);
    EXPECT_EQ(ToUtf8(c.wide), c.utf8);
  }
}

TEST(TextConversion, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split because a hex escape takes in all hex digits that follow: unsplit, `b`
  // would become part of the escape.
  EXPECT_EQ(ToWide("a\xFF"
                   "b"),
            L"a\uFFFDb");
}

}  // namespace
}  // namespace kt::win32
