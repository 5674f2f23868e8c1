// The build's catalogues against the template, through the reader the Windows program uses.

#include "languages/mo_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "languages/catalogue_choice.h"

namespace kt {
namespace {

// Binary mode keeps a .mo file's bytes as they are. A file that cannot be opened gives an empty
// string and no error, which is why callers check the size of what they got.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A quoted .po string's text, its escapes undone.
std::string Unquote(const std::string& quoted) {
  // Starts after the first quote and stops at the next unescaped one. Of the escapes only \n and
  // \t change; a backslash before anything else just drops out, so `"a\"b"` gives a"b.
  std::string text;
  for (std::size_t i = quoted.find('"') + 1; i < quoted.size() && quoted[i] != '"'; ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size()) {
      ++i;
      text += quoted[i] == 'n' ? '\n' : quoted[i] == 't' ? '\t' : quoted[i];
    } else {
      text += quoted[i];
    }
  }
  return text;
}

// Every msgid of the template but the header's, with its continuation lines.
std::vector<std::string> TemplateTexts() {
  std::istringstream lines(ReadFile(KT_TEMPLATE));
  std::vector<std::string> texts;
  std::string line;
  bool in_msgid = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("msgid \"")) {
      // Dropping the six characters of `msgid ` leaves the quoted part for Unquote. A msgid_plural
      // line does not match this prefix, so it ends the msgid and its own text is not collected.
      texts.push_back(Unquote(line.substr(6)));
      in_msgid = true;
    } else if (in_msgid && line.starts_with("\"")) {
      texts.back() += Unquote(line);
    } else {
      // An empty msgid is the header's, but a long text may also open with `msgid ""` and go on in
      // the next lines. Only the first line after the continuations can tell the two apart.
      if (in_msgid && texts.back().empty()) {
        texts.pop_back();
      }
      in_msgid = false;
    }
  }
  return texts;
}

MoCatalogue BuiltCatalogue(Catalogue catalogue) {
  return MoCatalogue(ReadFile(std::string(KT_LOCALE_BUILD_DIR) + "/" +
                              std::string(CatalogueName(catalogue)) +
                              "/LC_MESSAGES/korvel-tavio.mo"));
}

class BuiltCatalogueTest : public testing::TestWithParam<Catalogue> {};

TEST_P(BuiltCatalogueTest, TranslatesEveryTextOfTheTemplate) {
  const std::vector<std::string> texts = TemplateTexts();
  // Without this an unreadable template would leave the loop below nothing to check, and the test
  // would pass.
  ASSERT_GT(texts.size(), 20U);
  const MoCatalogue catalogue = BuiltCatalogue(GetParam());
  EXPECT_TRUE(catalogue.plural_rule_known());
  for (const std::string& text : texts) {
    const char* translated = catalogue.Lookup(text.c_str());
    // Compares addresses, not texts: Lookup hands back the very pointer it was given when it has
    // no entry. A translation spelled like its source still passes.
    EXPECT_NE(translated, text.c_str()) << "not translated: " << text;
    EXPECT_NE(std::string(translated), "") << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages,
                         BuiltCatalogueTest,
                         testing::Values(Catalogue::kEnglish, Catalogue::kTraditionalChinese),
                         [](const testing::TestParamInfo<Catalogue>& param) {
                           return std::string(CatalogueName(param.param));
                         });

TEST(MoCatalogueTest, ReadsTextsAndPluralForms) {
  const MoCatalogue english = BuiltCatalogue(Catalogue::kEnglish);
  EXPECT_STREQ(english.Lookup("完成"), "Done");
  EXPECT_STREQ(english.LookupPlural("%d分钟", "%d分钟", 1), "%d minute");
  EXPECT_STREQ(english.LookupPlural("%d分钟", "%d分钟", 0), "%d minutes");
  EXPECT_STREQ(english.LookupPlural("%d分钟", "%d分钟", 45), "%d minutes");
  const MoCatalogue traditional = BuiltCatalogue(Catalogue::kTraditionalChinese);
  EXPECT_STREQ(traditional.Lookup("唤醒密码"), "喚醒密碼");
  EXPECT_STREQ(traditional.LookupPlural("%d分钟", "%d分钟", 45), "%d分鐘");
  const char* missing = "不在目录里";
  // The same pointer comes back for an unknown text, while an unknown plural falls back to one of
  // its two source forms, the second for a count of 2.
  EXPECT_EQ(english.Lookup(missing), missing);
  EXPECT_STREQ(english.LookupPlural("不在目录里", "不在目录里们", 2), "不在目录里们");
}

TEST(MoCatalogueTest, ReadsNothingFromBrokenBytes) {
  const std::string good =
      ReadFile(std::string(KT_LOCALE_BUILD_DIR) + "/en/LC_MESSAGES/korvel-tavio.mo");
  // A .mo header is seven 32-bit words, 28 bytes. The 20-byte cut below therefore ends inside the
  // header, while the half file can keep the header and lose what it points to.
  ASSERT_GT(good.size(), 28U);
  const std::string cases[] = {"", "not a catalogue at all", good.substr(0, 20),
                               good.substr(0, good.size() / 2)};
  for (const std::string& bytes : cases) {
    const MoCatalogue catalogue(bytes);
    EXPECT_TRUE(catalogue.empty()) << bytes.size();
    const char* source = "完成";
    EXPECT_EQ(catalogue.Lookup(source), source);
  }
}

}  // namespace
}  // namespace kt
