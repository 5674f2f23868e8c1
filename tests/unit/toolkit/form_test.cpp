#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_image_api.h"
#include "fakes/fake_text_measurer.h"
#include "fakes/recording_painter.h"
#include "fakes/recording_window_system.h"
#include "toolkit/control_array.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/line.h"
#include "toolkit/list_box.h"
#include "toolkit/shape.h"

namespace kt::ui {
namespace {

using fakes::PictureName;

struct FormFixture : testing::Test {
  FormFixture() : form(windows, measurer, Spec()) {}
  static FormWindowSpec Spec() {
    FormWindowSpec spec;
    spec.caption = "test";
    spec.background = {0, 0, 0};
    spec.bounds = {0, 0, 400, 300};
    return spec;
  }
  fakes::RecordingFormWindow& window() { return windows.window(0); }
  Picture Builtin(const char* name) { return Picture(images.BuiltinPicture(name)); }

  fakes::RecordingWindowSystem windows;
  fakes::FakeTextMeasurer measurer;
  fakes::FakeImageApi images;
  Form form;
};

TEST_F(FormFixture, EarlierElementsCoverLaterOnesInPaintingAndHitTesting) {
  Image top("top"), middle("middle"), bottom("bottom");
  top.SetPicture(Builtin("imErr"));
  middle.SetPicture(Builtin("imN"));
  bottom.SetPicture(Builtin("imA"));
  for (Image* image : {&top, &middle, &bottom}) {
    image->Move(10, 10);
    form.Add(*image);
  }
  Line line("line");
  line.SetEnds(0, 20, 400, 20);
  form.AddOnTop(line);
  form.Show();

  fakes::RecordingPainter painter;
  window().Paint(painter);
  EXPECT_EQ(painter.ops(),
            (std::vector<std::string>{"fill 0,0 400x300 rgb(0,0,0)", "picture imA 10,10 32x32",
                                      "picture imN 10,10 32x32", "picture imErr 10,10 32x32",
                                      "line 0,20-400,20 w1 rgb(0,0,0)"}));

  // The line lets the pointer through; a hidden element does too.
  EXPECT_EQ(form.HitTest(20, 20), &top);
  top.SetVisible(false);
  EXPECT_EQ(form.HitTest(20, 20), &middle);
  EXPECT_EQ(form.HitTest(5, 5), nullptr);
  EXPECT_EQ(form.HitTest(42, 42), nullptr);  // right and bottom edges are outside
}

TEST_F(FormFixture, APaintDrawsOnlyWhatTouchesTheDirtyArea) {
  Image left("left"), right("right");
  left.SetPicture(Builtin("imN"));
  right.SetPicture(Builtin("imA"));
  right.Move(200, 0);
  form.Add(left);
  form.Add(right);
  form.Show();
  fakes::RecordingPainter painter;
  window().Paint(painter, {190, 0, 50, 50});
  EXPECT_EQ(painter.ops(),
            (std::vector<std::string>{"fill 190,0 50x50 rgb(0,0,0)", "picture imA 200,0 32x32"}));
}

TEST_F(FormFixture, ChangesRepaintTheirOwnRectangleAndOnlyWhenShown) {
  Image image("image");
  image.SetPicture(Builtin("imN"));
  Line line("line");
  line.SetEnds(0, 20, 0, 20);
  form.Add(image);
  form.Add(line);

  image.Move(50, 50);
  line.SetX2(100);
  EXPECT_TRUE(window().invalidated().empty()) << "a hidden form repaints nothing";

  form.Show();
  image.Move(60, 50);
  EXPECT_EQ(window().invalidated(), (std::vector<RectF>{{50, 50, 42, 32}}));
  window().ClearRecords();
  line.SetX2(150);
  EXPECT_EQ(window().invalidated(), (std::vector<RectF>{{0, 20, 150, 1}}));
  window().ClearRecords();
  line.SetX2(150);
  image.Move(60, 50);
  image.SetPicture(image.GetPicture());
  EXPECT_TRUE(window().invalidated().empty()) << "unchanged values repaint nothing";
  image.SetVisible(false);
  EXPECT_EQ(window().invalidated(), (std::vector<RectF>{{60, 50, 32, 32}}));
  window().ClearRecords();
  image.Move(0, 0);
  EXPECT_TRUE(window().invalidated().empty()) << "a hidden element repaints nothing";
}

TEST_F(FormFixture, PicturesAreSharedByAssignmentAndEmptyHasHandleZero) {
  Image a("a"), b("b");
  EXPECT_EQ(a.GetPicture().Handle(), 0u);
  a.SetPicture(Builtin("imAid"));
  b.SetPicture(a.GetPicture());
  EXPECT_NE(a.GetPicture().Handle(), 0u);
  EXPECT_EQ(a.GetPicture().Handle(), b.GetPicture().Handle());
  EXPECT_EQ(a.GetPicture().data().use_count(), b.GetPicture().data().use_count());
  // Not stretched, a picture sets the size; stretched, the box stays.
  EXPECT_EQ(b.Width(), 800);
  Image stretched("s");
  stretched.SetStretch(true);
  stretched.SetBounds({0, 0, 100, 50});
  stretched.SetPicture(a.GetPicture());
  EXPECT_EQ(stretched.Bounds(), (RectF{0, 0, 100, 50}));
  // An image without a picture is a click spot: it catches the pointer but draws nothing.
  Image spot("spot");
  spot.SetBounds({300, 200, 20, 20});
  form.Add(spot);
  form.Show();
  EXPECT_EQ(form.HitTest(310, 210), &spot);
  fakes::RecordingPainter painter;
  window().Paint(painter);
  EXPECT_EQ(painter.ops().size(), 1u);
}

TEST_F(FormFixture, LabelsSizedToTheirTextFollowTheirCaption) {
  Label sized("sized", LabelSizing::kSizedToText);
  Label fixed("fixed", LabelSizing::kFixed);
  fixed.SetBounds({0, 0, 170, 13});
  sized.SetCaption("休息");  // before it belongs to a form
  form.Add(sized);
  form.Add(fixed);
  EXPECT_EQ(sized.Font(), form.DefaultFont());
  EXPECT_DOUBLE_EQ(sized.Width(), 24);  // 2 characters of 12 px (9 pt)
  EXPECT_DOUBLE_EQ(sized.Height(), 12);
  sized.SetCaption("休息一下ab");
  EXPECT_DOUBLE_EQ(sized.Width(), 60);
  sized.SetFont({"宋体", 11.25, false});
  EXPECT_DOUBLE_EQ(sized.Width(), 75);
  fixed.SetCaption("工作状态下按ALT加+号进入设置");
  EXPECT_EQ(fixed.Bounds(), (RectF{0, 0, 170, 13}));
}

TEST_F(FormFixture, ControlArrayEventsCarryTheIndex) {
  ControlArray<Image> cells("cell", 3);
  std::vector<std::int16_t> clicked;
  cells.SetOnClick([&](std::int16_t i) { clicked.push_back(i); });
  for (int i = 0; i < 3; ++i) {
    cells(i).SetBounds({40.0 * i, 0, 32, 32});
    form.Add(cells(i));
  }
  window().Click(45, 10);
  window().Click(5, 10);
  window().Click(36, 10);  // the gap between cells
  window().Click(85, 31);
  EXPECT_EQ(clicked, (std::vector<std::int16_t>{1, 0, 2}));
  EXPECT_EQ(cells(2).name(), "cell");
  EXPECT_EQ(cells(2).index(), 2);
  EXPECT_THROW(cells(3), std::out_of_range);
  EXPECT_EQ(form.Find("cell", 1), &cells(1));
}

TEST_F(FormFixture, ClicksAndDoubleClicksGoToTheTopmostElementWithTheLeftButtonOnly) {
  Image below("below"), above("above");
  below.SetBounds({0, 0, 50, 50});
  above.SetBounds({0, 0, 50, 50});
  std::vector<std::string> events;
  below.on_click = [&] { events.push_back("below click"); };
  above.on_click = [&] { events.push_back("above click"); };
  above.on_double_click = [&] { events.push_back("above double"); };
  form.Add(above);
  form.Add(below);
  window().Click(10, 10);
  window().DoubleClick(10, 10);
  form.OnClick(PointerButton::kRight, 10, 10);
  above.SetVisible(false);
  window().Click(10, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"above click", "above double", "below click"}));
}

TEST_F(FormFixture, TheCursorFollowsTheElementUnderThePointer) {
  Image hand("hand"), plain("plain");
  hand.SetBounds({0, 0, 32, 32});
  hand.SetMouseIcon(CursorShape::kHand);
  plain.SetBounds({100, 0, 32, 32});
  form.Add(hand);
  form.Add(plain);
  window().MovePointer(10, 10);
  window().MovePointer(12, 12);
  window().MovePointer(110, 10);
  window().MovePointer(200, 200);
  hand.SetVisible(false);
  window().MovePointer(10, 10);
  EXPECT_EQ(window().calls(), (std::vector<std::string>{"SetCursor hand", "SetCursor arrow"}));
}

TEST_F(FormFixture, MoveIsInTwipsAndTheScaleInPixels) {
  form.Move(0, 0, 15360, 11520);
  EXPECT_EQ(form.ScaleWidth(), 1024);
  EXPECT_EQ(form.ScaleHeight(), 768);
  EXPECT_EQ(form.Width(), 15360);
  EXPECT_EQ(window().bounds(), (RectF{0, 0, 1024, 768}));
  form.Move(1500, 150);  // keeps the size
  EXPECT_EQ(window().bounds(), (RectF{100, 10, 1024, 768}));
}

TEST_F(FormFixture, ListBoxSelectsByClickAndKeepsItsSelectionOnRemoval) {
  ListBox list("list");
  list.SetBounds({0, 0, 300, 200});
  form.Add(list);
  for (const char* item : {"/a.jpg", "/b.jpg", "/c.jpg"}) {
    list.AddItem(item);
  }
  EXPECT_EQ(list.ListIndex(), -1);
  window().Click(10, list.RowHeight() * 2 + 1);
  EXPECT_EQ(list.ListIndex(), 2);
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(list.List(1), "/c.jpg");
  list.RemoveItem(1);
  EXPECT_EQ(list.ListIndex(), -1);
  list.RemoveItem(7);
  EXPECT_EQ(list.ListCount(), 1);
  window().Click(10, 150);  // below the last row
  EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(FormFixture, ShapesDrawButLetThePointerThrough) {
  Shape frame("frame", ShapeKind::kRoundedRectangle);
  frame.SetBounds({96, 296, 129, 41});
  form.Add(frame);
  form.Show();
  EXPECT_EQ(form.HitTest(100, 300), nullptr);
  fakes::RecordingPainter painter;
  window().Paint(painter);
  EXPECT_EQ(painter.ops().back(), "round 96,296 129x41 r8 rgb(0,0,0)");
}

}  // namespace
}  // namespace kt::ui
