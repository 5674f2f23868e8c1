#include "platform/linux/gtk/gtk_color_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <optional>

namespace kt::gtk {
namespace {

TEST(GtkColorDialogTest, SystemColoursAndTheirTranslation) {
  struct Case {
    std::uint32_t ole = 0;
    std::optional<std::uint32_t> rgb;
  };
  const Case cases[] = {
      {0x00123456, 0x123456},          {0x02123456, 0x123456},  // A palette-relative colour.
      {0x8000000F, SystemColorOf(15)}, {0x80000005, 0xFFFFFF},
      {0x80000010, std::nullopt},  // Beyond the 16 colours known here.
      {0x01000003, std::nullopt},  // A palette index, with no palette.
      {0xFFFFFFFF, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateOleColor(c.ole), c.rgb) << std::hex << c.ole;
  }
  EXPECT_EQ(SystemColorOf(16), 0u);
  EXPECT_EQ(SystemColorOf(-1), 0u);
}

}  // namespace
}  // namespace kt::gtk
