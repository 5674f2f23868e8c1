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
#include "languages/text_boxes.h"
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

class TextsFitTest : public testing::TestWithParam<Catalogue> {};

TEST_P(TextsFitTest, EveryTextFitsItsBox) {
  const std::unique_ptr<MoCatalogue> catalogue = BuiltCatalogue(GetParam());
  // In the face the program gives the catalogue's writing.
  gtk::PangoText text(WritingOf(GetParam()));
  gtk::PangoTextMeasurer measurer(text);
  for (const text_fit::TextBox& box : text_fit::kTextBoxes) {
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
