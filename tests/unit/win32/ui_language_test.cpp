// The catalogues the executable carries as resources, read as the program reads them.

#include "platform/win32/ui_language.h"

#include <gtest/gtest.h>

#include <string>

namespace kt::win32 {
namespace {

TEST(ResourceCatalogueTest, CarriesEveryCatalogueWithItsPluralRule) {
  for (const Catalogue catalogue : {Catalogue::kEnglish, Catalogue::kTraditionalChinese}) {
    const auto reader = LoadCatalogue(catalogue);
    ASSERT_NE(reader, nullptr) << CatalogueName(catalogue);
    EXPECT_GT(reader->size(), 20U);
    EXPECT_TRUE(reader->plural_rule_known());
  }
  EXPECT_EQ(LoadCatalogue(Catalogue::kSource), nullptr);
}

TEST(ResourceCatalogueTest, GivesTheTextsOfItsLanguage) {
  const auto english = LoadCatalogue(Catalogue::kEnglish);
  ASSERT_NE(english, nullptr);
  EXPECT_STREQ(english->Lookup("完成"), "Done");
  EXPECT_STREQ(english->LookupPlural("%d秒钟", "%d秒钟", 1), "%d second");
  const auto traditional = LoadCatalogue(Catalogue::kTraditionalChinese);
  ASSERT_NE(traditional, nullptr);
  EXPECT_STREQ(traditional->Lookup("删除图片"), "刪除圖片");
}

TEST(UserUiLanguageTest, IsALocaleNameTheChoiceReads) {
  // Wine takes the interface language from the Unix locale of the test's environment; what
  // matters is that the name has the language first, as ChooseCatalogue reads it.
  const std::string name = UserUiLanguage();
  ASSERT_GE(name.size(), 2U);
  EXPECT_TRUE(name.size() == 2 || name[2] == '-') << name;
}

}  // namespace
}  // namespace kt::win32
