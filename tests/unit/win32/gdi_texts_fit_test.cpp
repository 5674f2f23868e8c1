// Every language's texts fit the boxes the forms give them as the Windows program draws them:
// measured by GDI in the face the program takes for the catalogue (read from the catalogues
// the executable carries), at 96 and 144 dpi, where GDI's hinted sizes differ.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "languages/catalogue_choice.h"
#include "languages/text_boxes.h"
#include "platform/win32/gdi_fonts.h"
#include "platform/win32/gdi_text_measurer.h"
#include "platform/win32/ui_language.h"
#include "platform/win32/utf16_text.h"
#include "toolkit/form_font.h"

namespace kt::win32 {
namespace {

constexpr Catalogue kCatalogues[] = {Catalogue::kSource, Catalogue::kEnglish,
                                     Catalogue::kTraditionalChinese};

TEST(GdiTextsFit, EveryTextFitsItsBoxAt96And144Dpi) {
  for (const Catalogue catalogue : kCatalogues) {
    const std::unique_ptr<MoCatalogue> texts = LoadCatalogue(catalogue);
    for (const int dpi : {96, 144}) {
      SCOPED_TRACE(std::string(CatalogueName(catalogue)) + " at " + std::to_string(dpi));
      GdiFonts fonts(DisplayScale(dpi), WritingOf(catalogue));
      GdiTextMeasurer measurer(fonts);
      for (const text_fit::TextBox& box : text_fit::kTextBoxes) {
        const std::string shown = texts ? texts->Lookup(box.source) : box.source;
        const SizeF size = measurer.MeasureText(
            shown, FontSpec{std::string(ui::kDefaultFontFace), box.points, false});
        EXPECT_GT(size.width, 0) << box.where;
        EXPECT_LE(size.width, box.width) << box.where << ": " << shown;
      }
    }
  }
}

TEST(GdiTextsFit, LatinTextsGetTheInterfaceFaceAndChineseOnesASongFace) {
  const FontSpec song{std::string(ui::kDefaultFontFace), 9, false};
  GdiFonts latin(DisplayScale(96), TextWriting::kLatin);
  const std::string latin_face = Narrow(latin.FaceOf(song));
  // Wine without its own fonts has neither interface face, and the system's sans-serif faces
  // stand in: those of fontconfig here.
  EXPECT_TRUE(latin_face == "Segoe UI" || latin_face == "Tahoma" ||
              latin_face.find("Sans") != std::string::npos)
      << latin_face;
  GdiFonts chinese(DisplayScale(96), TextWriting::kChinese);
  EXPECT_NE(Narrow(chinese.FaceOf(song)), latin_face);
}

}  // namespace
}  // namespace kt::win32
