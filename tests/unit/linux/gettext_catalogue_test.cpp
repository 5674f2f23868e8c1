// The Linux program's language setup over glibc and the build's catalogues: the locale
// variables of a case, the catalogue chosen, and the texts glibc then gives.

#include "platform/linux/gettext/gettext_catalogue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "test_case_name.h"

namespace kt::gtk {
namespace {

std::map<std::string, std::string> g_environment;

std::string FakeVariable(const char* name) {
  const auto found = g_environment.find(name);
  return found == g_environment.end() ? "" : found->second;
}

struct LocaleCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* wake_code_caption;  // what Tr("唤醒密码") shows
  const char* minutes;            // and TrPlural("%d分钟", ...) for 45
};

// Each case runs in the "C" locale, as on a fresh system with no locale generated but
// C.UTF-8, and the process's LANGUAGE and locale are put back after it.
class GettextCatalogueTest : public testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override {
    const char* language = std::getenv("LANGUAGE");
    saved_language_ = language == nullptr ? std::nullopt : std::optional<std::string>(language);
    saved_messages_ = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C");
    unsetenv("LANGUAGE");
  }
  void TearDown() override {
    InstallTextCatalogue(nullptr);
    if (saved_language_) {
      setenv("LANGUAGE", saved_language_->c_str(), 1);
    } else {
      unsetenv("LANGUAGE");
    }
    std::setlocale(LC_MESSAGES, saved_messages_.c_str());
  }

 private:
  std::optional<std::string> saved_language_;
  std::string saved_messages_;
};

TEST_P(GettextCatalogueTest, ShowsTheTextsOfTheChosenCatalogue) {
  g_environment = GetParam().environment;
  const std::unique_ptr<GettextCatalogue> catalogue =
      GettextCatalogue::SetUp(PosixLanguages(FakeVariable), GettextCatalogue::LocaleFolders(""));
  InstallTextCatalogue(catalogue.get());
  EXPECT_EQ(Tr("唤醒密码"), GetParam().wake_code_caption);
  EXPECT_EQ(TrPlural("%d分钟", "%d分钟", 45), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(
    Environments,
    GettextCatalogueTest,
    testing::Values(
        LocaleCase{"LangC", {{"LANG", "C"}}, "唤醒密码", "%d分钟"},
        LocaleCase{"NothingSet", {}, "唤醒密码", "%d分钟"},
        LocaleCase{"SimplifiedChinese", {{"LANG", "zh_CN.UTF-8"}}, "唤醒密码", "%d分钟"},
        LocaleCase{"LanguageEnglishInC", {{"LANGUAGE", "en"}}, "Wake code", "%d minutes"},
        LocaleCase{"EnglishBeforeChinese", {{"LANGUAGE", "en:zh_CN"}}, "Wake code", "%d minutes"},
        LocaleCase{"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, "Wake code", "%d minutes"},
        LocaleCase{"TaiwanChinese", {{"LANG", "zh_TW.UTF-8"}}, "喚醒密碼", "%d分鐘"},
        LocaleCase{"GermanFallsBackToEnglish",
                   {{"LANG", "de_DE.UTF-8"}},
                   "Wake code",
                   "%d minutes"},
        LocaleCase{"UnknownLanguage", {{"LANGUAGE", "xx_YY"}}, "Wake code", "%d minutes"}),
    [](const testing::TestParamInfo<LocaleCase>& param) {
      return TestCaseName(param.param.name, param.index);
    });

TEST(GettextCatalogueFoldersTest, InstalledShareBeforeTheBuildTree) {
  const auto folders = GettextCatalogue::LocaleFolders("/usr/bin");
  ASSERT_EQ(folders.size(), 2U);
  EXPECT_EQ(folders[0], "/usr/bin/../share/locale");
  EXPECT_EQ(folders[1], KT_LOCALE_BUILD_DIR);
}

}  // namespace
}  // namespace kt::gtk
