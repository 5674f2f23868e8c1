// Every language's texts fit the boxes the forms give them, measured by Pango as the forms
// measure them. The drawn ink stays inside the measured box at 96 and 192 dpi
// (CairoPainter.DrawsTextInsideTheBoxItWasMeasuredAt), so a measured fit is a drawn fit.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "languages/catalogue_choice.h"
#include "languages/mo_catalogue.h"
#include "platform/linux/cairo/pango_text.h"
#include "platform/linux/cairo/pango_text_measurer.h"
#include "toolkit/form_font.h"

namespace kt {
namespace {

std::unique_ptr<MoCatalogue> BuiltCatalogue(Catalogue catalogue) {
  if (catalogue == Catalogue::kSource) {
    return nullptr;
  }
  std::ifstream in(std::string(KT_LOCALE_BUILD_DIR) + "/" + std::string(CatalogueName(catalogue)) +
                       "/LC_MESSAGES/korvel-tavio.mo",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::make_unique<MoCatalogue>(bytes.str());
}

// A text and the width its box gives it, in form pixels at 96 dpi.
struct Box {
  const char* where;
  const char* source;
  double points;
  double width;
};

// labConf's fixed box; the sized-to-text labels within what holds them: the wake-code
// caption within its frame, the list's title (at 32) up to the add button (at 248) on its
// row, the tip within the rest
// screen's 800-pixel picture it is centred over, the longest time text in it.
constexpr Box kBoxes[] = {
    {"labConf", "工作状态下按ALT加+号进入设置", ui::kDefaultFontPoints, 170},
    {"labPwd", "唤醒密码", 8.25, 129},
    {"cfTitle", "自定义展示图片 (尺寸:800x400像素)", ui::kDefaultFontPoints, 216},
    {"labTips", "您已经连续工作了90分钟，休息一下吧～", 11.25, 800},
    {"labTips demonstration", "Korvel Tavio首次使用演示（设置进入办法：工作状态下按Alt加+号）",
     11.25, 800},
};

class TextsFitTest : public testing::TestWithParam<Catalogue> {};

TEST_P(TextsFitTest, EveryTextFitsItsBox) {
  const std::unique_ptr<MoCatalogue> catalogue = BuiltCatalogue(GetParam());
  // In the face the program gives the catalogue's writing.
  gtk::PangoText text(WrittenInChinese(GetParam()) ? gtk::TextWriting::kChinese
                                                   : gtk::TextWriting::kLatin);
  gtk::PangoTextMeasurer measurer(text);
  for (const Box& box : kBoxes) {
    const std::string shown = catalogue ? catalogue->Lookup(box.source) : box.source;
    const SizeF size =
        measurer.MeasureText(shown, FontSpec{std::string(ui::kDefaultFontFace), box.points, false});
    EXPECT_GT(size.width, 0) << box.where;
    EXPECT_LE(size.width, box.width) << box.where << ": " << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages,
                         TextsFitTest,
                         testing::Values(Catalogue::kSource,
                                         Catalogue::kEnglish,
                                         Catalogue::kTraditionalChinese),
                         [](const testing::TestParamInfo<Catalogue>& param) {
                           const std::string name(CatalogueName(param.param));
                           return name.empty() ? std::string("source") : name;
                         });

}  // namespace
}  // namespace kt
