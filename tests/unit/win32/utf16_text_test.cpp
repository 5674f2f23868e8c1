#include "platform/win32/utf16_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kt::win32 {
namespace {

using namespace std::string_literals;

// Valid text converts the same way in both forms, in both directions.
TEST(Utf16Text, ValidTextRoundTripsInBothForms) {
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"Korvel Bremo (Take a break 休息一会～)",
       L"Korvel Bremo (Take a break \u4F11\u606F\u4E00\u4F1A\uFF5E)"},
      {"C:\\Users\\José\\图片\\a|b.jpg", L"C:\\Users\\Jos\u00E9\\\u56FE\u7247\\a|b.jpg"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},  // outside the basic plane: a surrogate pair
      {"a\0b"s, L"a\0b"s},                  // an embedded NUL is kept, not an end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Widen(c.utf8), c.wide);
    EXPECT_EQ(Narrow(c.wide), c.utf8);
    EXPECT_EQ(TryWiden(c.utf8), c.wide);
    EXPECT_EQ(TryNarrow(c.wide), c.utf8);
  }
}

// Text that is not valid in its encoding: the lenient forms put U+FFFD in its place and keep
// the rest, the strict forms refuse the whole text.
TEST(Utf16Text, InvalidTextIsReplacedOrRefused) {
  const struct {
    std::string utf8;
    std::wstring widened;
  } invalid_utf8[] = {
      {"a\xFF"
       "b",
       L"a\uFFFDb"},
      {"\xC3", L"\uFFFD"},  // a sequence cut short at the end
  };
  for (const auto& c : invalid_utf8) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Widen(c.utf8), c.widened);
    EXPECT_EQ(TryWiden(c.utf8), std::nullopt);
  }

  const struct {
    std::wstring wide;
    std::string narrowed;
  } invalid_utf16[] = {
      {L"a\xD800"
       L"b",
       "a\xEF\xBF\xBD"
       "b"},                        // a lone high surrogate
      {L"\xDC00", "\xEF\xBF\xBD"},  // a lone low surrogate
  };
  for (const auto& c : invalid_utf16) {
    EXPECT_EQ(Narrow(c.wide), c.narrowed);
    EXPECT_EQ(TryNarrow(c.wide), std::nullopt);
  }
}

}  // namespace
}  // namespace kt::win32
