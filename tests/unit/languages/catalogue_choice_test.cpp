/*
 * Checks which text catalogue is chosen for a user's languages, and the folder name of each
 * catalogue. The POSIX cases go through two steps: PosixLanguages turns environment variables into
 * an ordered list, and ChooseCatalogue picks from that list. The Windows cases skip the first step
 * and hand over one language tag. Both tables name their cases through the same helper, so a
 * failure shows which row broke.
 */
#include "languages/catalogue_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "test_case_name.h"

namespace kt {
namespace {

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return TestCaseName(info.param.name, info.index);
}

// The environment of one case, read by PosixLanguages through a plain function pointer.
std::map<std::string, std::string> g_environment;

// A variable missing from the map reads as an empty text, so this reader cannot tell an unset
// variable from an empty one.
std::string FakeVariable(const char* name) {
  const auto found = g_environment.find(name);
  return found == g_environment.end() ? "" : found->second;
}

struct PosixCase {
  const char* name;
  std::map<std::string, std::string> environment;
  Catalogue expected;
};

class PosixChoiceTest : public testing::TestWithParam<PosixCase> {};

TEST_P(PosixChoiceTest, PicksTheCatalogueOfTheFirstLanguageTheProgramHas) {
  // Assigning the whole map drops the variables of the case before, so no LANGUAGE or LANG leaks
  // from one row into the next.
  g_environment = GetParam().environment;
  EXPECT_EQ(ChooseCatalogue(PosixLanguages(FakeVariable)), GetParam().expected);
}

// A language without a catalogue is passed over while others follow, and English is the answer
// only when none fits. With LANGUAGE "de" and LANG "zh_TW.UTF-8", German is skipped and the locale
// gives Traditional Chinese, while "de_DE.UTF-8" alone ends at English. LanguageInTheCLocale
// differs from gettext, which ignores LANGUAGE in the C locale: here "en" still wins.
INSTANTIATE_TEST_SUITE_P(
    Environments,
    PosixChoiceTest,
    testing::Values(
        PosixCase{"NothingSet", {}, Catalogue::kSource},
        PosixCase{"LangC", {{"LANG", "C"}}, Catalogue::kSource},
        PosixCase{"LangPosix", {{"LANG", "POSIX"}}, Catalogue::kSource},
        PosixCase{"LangCUtf8", {{"LANG", "C.UTF-8"}}, Catalogue::kSource},
        PosixCase{"SimplifiedChinese", {{"LANG", "zh_CN.UTF-8"}}, Catalogue::kSource},
        PosixCase{"SingaporeChinese", {{"LANG", "zh_SG.UTF-8"}}, Catalogue::kSource},
        PosixCase{"TaiwanChinese", {{"LANG", "zh_TW.UTF-8"}}, Catalogue::kTraditionalChinese},
        PosixCase{"HongKongChinese", {{"LANGUAGE", "zh_HK"}}, Catalogue::kTraditionalChinese},
        PosixCase{"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, Catalogue::kEnglish},
        PosixCase{"EnglishBeforeChinese", {{"LANGUAGE", "en:zh_CN"}}, Catalogue::kEnglish},
        PosixCase{"ChineseBeforeEnglish", {{"LANGUAGE", "zh_CN:en"}}, Catalogue::kSource},
        PosixCase{"GermanFallsBackToEnglish", {{"LANG", "de_DE.UTF-8"}}, Catalogue::kEnglish},
        PosixCase{"GermanThenChinese", {{"LANGUAGE", "de:zh_CN"}}, Catalogue::kSource},
        PosixCase{"GermanListOverChineseLocale",
                  {{"LANGUAGE", "de"}, {"LANG", "zh_TW.UTF-8"}},
                  Catalogue::kTraditionalChinese},
        PosixCase{"LanguageInTheCLocale", {{"LANGUAGE", "en"}, {"LANG", "C"}}, Catalogue::kEnglish},
        PosixCase{"EmptyLanguageItems", {{"LANGUAGE", "::zh_TW:"}}, Catalogue::kTraditionalChinese},
        PosixCase{"EmptyLanguageLeavesTheLocale",
                  {{"LANGUAGE", ""}, {"LANG", "en_GB.UTF-8"}},
                  Catalogue::kEnglish},
        PosixCase{"LcAllOverLang",
                  {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "zh_CN.UTF-8"}},
                  Catalogue::kEnglish},
        PosixCase{"LcMessagesOverLang",
                  {{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                  Catalogue::kTraditionalChinese},
        PosixCase{"ModifierIgnored", {{"LANG", "sr_RS.UTF-8@latin"}}, Catalogue::kEnglish},
        PosixCase{"UnknownLanguage", {{"LANGUAGE", "xx"}}, Catalogue::kEnglish}),
    CaseName<PosixCase>);

struct WindowsCase {
  const char* name;
  const char* ui_language;
  Catalogue expected;
};

class WindowsChoiceTest : public testing::TestWithParam<WindowsCase> {};

TEST_P(WindowsChoiceTest, PicksTheCatalogueOfTheUiLanguage) {
  EXPECT_EQ(ChooseCatalogue({GetParam().ui_language}), GetParam().expected);
}

// A script subtag outweighs the region: "zh-Hans-HK" gives the source texts although Hong Kong
// without a script, in the POSIX table, gives Traditional Chinese. "zh-Hant-SG" is the reverse.
INSTANTIATE_TEST_SUITE_P(
    UiLanguages,
    WindowsChoiceTest,
    testing::Values(WindowsCase{"UnitedStates", "en-US", Catalogue::kEnglish},
                    WindowsCase{"PrcChinese", "zh-CN", Catalogue::kSource},
                    WindowsCase{"TaiwanChinese", "zh-TW", Catalogue::kTraditionalChinese},
                    WindowsCase{"HantScript", "zh-Hant-SG", Catalogue::kTraditionalChinese},
                    WindowsCase{"HansScript", "zh-Hans-HK", Catalogue::kSource},
                    WindowsCase{"Macau", "zh-MO", Catalogue::kTraditionalChinese},
                    WindowsCase{"German", "de-DE", Catalogue::kEnglish},
                    WindowsCase{"Unknown", "", Catalogue::kSource}),
    CaseName<WindowsCase>);

TEST(CatalogueNameTest, NamesTheFoldersOfThePoFiles) {
  EXPECT_EQ(CatalogueName(Catalogue::kSource), "");
  EXPECT_EQ(CatalogueName(Catalogue::kEnglish), "en");
  EXPECT_EQ(CatalogueName(Catalogue::kTraditionalChinese), "zh_TW");
}

}  // namespace
}  // namespace kt
