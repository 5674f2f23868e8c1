// The panel's tooltips, in every language and at 96 and 144 dpi, stay on the monitor the panel
// is on: the face stands in its bottom-right corner, so a tip shown below or beside the pointer
// would run off the right and bottom edges unless it is placed inside them.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fakes/fake_text_measurer.h"
#include "languages/catalogue_choice.h"
#include "languages/mo_catalogue.h"
#include "platform/linux/cairo/pango_text.h"
#include "platform/linux/cairo/pango_text_measurer.h"
#include "platform/linux/x11/tool_tip_layout.h"

namespace kt {
namespace {

using gtk::MonitorRect;
using gtk::PlaceToolTip;
using gtk::ToolTipBox;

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

// An element of the face with a tooltip: its text and its box, form pixels from the face's
// top-left corner.
struct TippedElement {
  const char* where;
  const char* source;
  double left;
  double top;
  double size;
};

constexpr TippedElement kTippedElements[] = {
    {"cfClose", "完成", 248, 280, 77},
    {"cfExit", "双击>>彻底关闭提醒", 336, 336, 16},
    {"cfView", "设置显示图片列表", 16, 336, 16},
    {"cfNaturalBreaks on", "离开电脑的时间算作休息：已开启，单击关闭", 40, 336, 16},
    {"cfNaturalBreaks off", "离开电脑的时间算作休息：已关闭，单击开启", 40, 336, 16},
    {"cfAppend", "增加图片", 248, 72, 24},
    {"cfRemove", "删除图片", 272, 72, 24},
    {"cfHide", "隐藏图片列表", 312, 72, 24},
};

// The screens of the e2e cases: 1024 × 768 at 96 dpi, 1536 × 1152 at 144 dpi.
struct ScreenCase {
  double scale;
  MonitorRect monitor;
};

constexpr ScreenCase kScreens[] = {{1, {0, 0, 1024, 768}}, {1.5, {0, 0, 1536, 1152}}};

bool Inside(const ToolTipBox& box, const MonitorRect& monitor) {
  return box.left >= monitor.left && box.top >= monitor.top &&
         box.left + box.width <= monitor.left + monitor.width &&
         box.top + box.height <= monitor.top + monitor.height;
}

bool Covers(const ToolTipBox& box, int x, int y) {
  return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
}

class ToolTipsOnScreenTest : public testing::TestWithParam<Catalogue> {};

TEST_P(ToolTipsOnScreenTest, EveryPanelTipStaysOnTheMonitorAndOffThePointer) {
  const std::unique_ptr<MoCatalogue> catalogue = BuiltCatalogue(GetParam());
  gtk::PangoText text(WritingOf(GetParam()));
  gtk::PangoTextMeasurer measurer(text);
  for (const ScreenCase& display : kScreens) {
    // The face: 368 form pixels square, 10 in from the monitor's bottom-right corner.
    const double face_x = display.monitor.width - 378 * display.scale;
    const double face_y = display.monitor.height - 378 * display.scale;
    for (const TippedElement& element : kTippedElements) {
      const std::string shown = catalogue ? catalogue->Lookup(element.source) : element.source;
      if (GetParam() == Catalogue::kEnglish) {
        ASSERT_NE(shown, element.source) << element.where << ": not one of the program's texts";
      }
      // The pointer over the element's middle and over its bottom-right pixel.
      for (const double into : {element.size / 2, element.size - 1}) {
        const int x = static_cast<int>(face_x + (element.left + into) * display.scale);
        const int y = static_cast<int>(face_y + (element.top + into) * display.scale);
        const ToolTipBox box = PlaceToolTip(measurer, shown, x, y, display.monitor, display.scale);
        EXPECT_TRUE(Inside(box, display.monitor))
            << element.where << " \"" << shown << "\" at scale " << display.scale << ": "
            << box.width << " x " << box.height << " at " << box.left << ", " << box.top;
        EXPECT_FALSE(Covers(box, x, y)) << element.where << " at scale " << display.scale;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages,
                         ToolTipsOnScreenTest,
                         testing::Values(Catalogue::kSource,
                                         Catalogue::kEnglish,
                                         Catalogue::kTraditionalChinese),
                         [](const testing::TestParamInfo<Catalogue>& param) {
                           const std::string name(CatalogueName(param.param));
                           return name.empty() ? std::string("source") : name;
                         });

// Where the placement puts a tip, with the fake's widths: 9 pt is 12 pixels an em, so "abcd"
// is 24 + 8 of padding wide and 12 + 8 high at scale 1.
TEST(ToolTipPlacementTest, BelowThePointerMovedInsideTheMonitor) {
  fakes::FakeTextMeasurer measurer;
  const MonitorRect monitor{100, 0, 400, 300};  // a monitor right of another
  struct Case {
    const char* what;
    int x;
    int y;
    double scale;
    ToolTipBox expected;
  };
  const Case cases[] = {
      {"room to the right and below", 200, 100, 1, {200, 120, 32, 20}},
      {"at the right edge: ends there", 490, 100, 1, {468, 120, 32, 20}},
      {"at the bottom edge: above the pointer", 200, 290, 1, {200, 268, 32, 20}},
      {"in the bottom-right corner", 499, 299, 1, {468, 277, 32, 20}},
      {"at scale 1.5", 490, 100, 1.5, {452, 130, 48, 30}},
  };
  for (const Case& c : cases) {
    const ToolTipBox box = PlaceToolTip(measurer, "abcd", c.x, c.y, monitor, c.scale);
    EXPECT_EQ(box.left, c.expected.left) << c.what;
    EXPECT_EQ(box.top, c.expected.top) << c.what;
    EXPECT_EQ(box.width, c.expected.width) << c.what;
    EXPECT_EQ(box.height, c.expected.height) << c.what;
  }
  // Wider than the monitor: from its left edge, so the text's start can be read.
  const ToolTipBox wide = PlaceToolTip(measurer, std::string(80, 'a'), 300, 100, monitor, 1);
  EXPECT_EQ(wide.left, monitor.left);
}

}  // namespace
}  // namespace kt
