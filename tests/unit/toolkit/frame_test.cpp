#include "toolkit/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/fake_text_measurer.h"
#include "fakes/recording_painter.h"
#include "toolkit/command_button.h"
#include "toolkit/elide_text.h"
#include "toolkit/label.h"

namespace kt::ui {
namespace {

bool HasOp(const std::vector<std::string>& ops, const std::string& start) {
  return std::any_of(ops.begin(), ops.end(),
                     [&](const std::string& op) { return op.rfind(start, 0) == 0; });
}

TEST(FrameTest, ChildrenArePlacedAndClickedInTheFramesOwnPixels) {
  Frame outer("outer");
  outer.SetBounds({100, 50, 140, 215});
  Frame inner("inner");
  inner.SetBounds({10, 70, 24, 72});
  CommandButton button("button");
  button.SetCaption("▲");
  button.SetBounds({2, 9, 20, 20});
  int clicks = 0;
  button.on_click = [&] { ++clicks; };
  inner.Add(button);
  outer.Add(inner);

  fakes::RecordingPainter painter;
  outer.Paint(painter);
  // The frame's background at its place on the form, the button inside both frames.
  EXPECT_TRUE(HasOp(painter.ops(), "fill 100,50 140x215")) << painter.ops().front();
  EXPECT_TRUE(HasOp(painter.ops(), "fill 112,129 20x20"));

  // A click on the form at the button's middle, and one in the frame's own window.
  outer.HandleClick(100 + 10 + 2 + 10, 50 + 70 + 9 + 10);
  outer.ClickContent(10 + 2 + 10, 70 + 9 + 10);
  EXPECT_EQ(clicks, 2);
  outer.ClickContent(50, 150);  // beside the button
  EXPECT_EQ(clicks, 2);

  button.SetEnabled(false);
  outer.ClickContent(22, 89);
  EXPECT_EQ(clicks, 2) << "a disabled button takes no click";
  button.SetEnabled(true);
  inner.SetVisible(false);
  outer.ClickContent(22, 89);
  EXPECT_EQ(clicks, 2) << "a hidden frame's children take no click";
  fakes::RecordingPainter hidden;
  outer.PaintContent(hidden);
  EXPECT_FALSE(HasOp(hidden.ops(), "fill 12,79 20x20")) << "nor are they drawn";
}

TEST(FrameTest, ADisabledButtonShowsItsCaptionGreyed) {
  fakes::FakeTextMeasurer measurer;
  CommandButton button("button");
  button.SetMeasurer(&measurer);
  button.SetCaption("■");
  button.SetBounds({0, 0, 20, 20});
  fakes::RecordingPainter enabled;
  button.Paint(enabled);
  // Centred by its measured size: one em of 12 pixels in a 20-pixel square.
  EXPECT_TRUE(HasOp(enabled.ops(), "text ■ at 4,4 ")) << enabled.ops().back();
  EXPECT_NE(enabled.ops().back().find("rgb(0,0,0)"), std::string::npos);
  button.SetEnabled(false);
  fakes::RecordingPainter disabled;
  button.Paint(disabled);
  EXPECT_NE(disabled.ops().back().find("rgb(160,160,160)"), std::string::npos);
}

TEST(ElideTextTest, KeepsTheStartAndTheEndOfALongLine) {
  fakes::FakeTextMeasurer measurer;  // 6 pixels per ASCII character at 9 pt
  const FontSpec font{"宋体", 9, false};
  EXPECT_EQ(ElideMiddle("short.jpg", font, 60, measurer), "short.jpg");
  const std::string elided = ElideMiddle("/home/user/pictures/holiday.jpg", font, 60, measurer);
  // The ellipsis counts as one em: 12 pixels leave room for eight characters.
  EXPECT_EQ(elided, "/hom….jpg");
  EXPECT_LE(measurer.MeasureText(elided, font).width, 60);
  // Never inside a UTF-8 character.
  const std::string chinese = ElideMiddle("图片图片图片图片图片", font, 40, measurer);
  EXPECT_EQ(chinese, "图…片");
}

}  // namespace
}  // namespace kt::ui
