/*
 * Builds the black, borderless rest form, lays it out for the primary monitor and shows or hides
 * it with its tip, progress line and code entry row. BuildElements sets pictures and stacking
 * once, with mostly provisional places; PlaceElements computes the real ones from the form's scale
 * size, first in LayOutRestScreen and again when FitToPrimaryScreen finds another screen size.
 * Many elements are placed from others already moved, so the order of the moves counts. The form
 * itself is sized in twips, its elements in pixels.
 */
#include "ui/rest_screen/fm_main.h"

#include <string>

#include "platform/text_catalogue.h"
#include "toolkit/units.h"

namespace kt::ui {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kTipsColor{128, 128, 255};
constexpr Color kConfColor{255, 255, 0};
constexpr Color kTrackColor{16, 16, 16};
constexpr Color kProgressColor{0, 128, 0};
constexpr double kTipsFontPoints = 11.25;
constexpr double kTipsAboveWater = 40;
constexpr double kHoldAboveTips = 28;
constexpr int kTmrAInterval = 500;

FormWindowSpec MainFormSpec() {
  FormWindowSpec spec;
  spec.caption = std::string(fmMain::kCaption);
  spec.icon_name = "appIcon";
  spec.background = kBlack;
  spec.borderless = true;
  spec.bounds = {0, 0, fmMain::kDesignedWidth, fmMain::kDesignedHeight};
  return spec;
}

}  // namespace

// tmrA gets its 500 ms interval here but does not run yet, since a TimerControl starts disabled.
fmMain::fmMain(WindowSystem& windows, TextMeasurer& measurer, ImageApi& images, TimerApi& timers)
    : tmrA(timers, kTmrAInterval),
      windows_(windows),
      images_(images),
      form_(windows, measurer, MainFormSpec()),
      notice_(windows, measurer) {
  BuildElements();
}

// Runs once, from the constructor. imZ and the imPWD pictures are hidden because they serve as
// stores: BlankEntryCells copies the first into the entry cells, and the settings panel takes its
// digits from the second.
void fmMain::BuildElements() {
  const auto builtin = [this](std::string_view name) {
    return Picture(images_.BuiltinPicture(name));
  };
  const auto place = [&](Image& image, std::string_view picture, double left, double top,
                         bool visible) {
    if (!picture.empty()) {
      image.SetPicture(builtin(picture));
    }
    image.Move(left, top);
    image.SetVisible(visible);
  };

  const double mode_spots[4][2] = {{0, 0}, {80, 0}, {192, 16}, {40, 0}};
  for (int i = 0; i < 4; ++i) {
    place(imMode(i), "imMode" + std::to_string(i), mode_spots[i][0], mode_spots[i][1], i == 2);
  }
  imEyesAid.SetBounds({16, 264, 25, 17});
  imEyesAid.SetVisible(false);
  place(imZ, "imZ", 40, 152, false);
  labConf.SetBounds({472, 20, 170, 13});
  labConf.SetCaption(Tr("工作状态下按ALT加+号进入设置"));
  labConf.SetForeColor(kConfColor);
  place(imErr, "imErr", 88, 152, false);
  for (int i = 0; i < 3; ++i) {
    imPwdNew2(i).SetBounds({24.0 + 40 * i, 16, 32, 32});
  }
  place(imN, "imN", 152, 16, true);
  imN.SetMouseIcon(CursorShape::kHand);
  for (int i = 0; i < 3; ++i) {
    place(imPWD(i), "imPWD" + std::to_string(i), 24.0 + 40 * i, 64, false);
  }
  lnHold.SetEnds(32, 128, 216, 128);
  lnHold.SetBorderColor(kProgressColor);
  lnBack.SetEnds(32, 112, 672, 112);
  lnBack.SetBorderColor(kTrackColor);
  labTips.SetFont({std::string(kDefaultFontFace), kTipsFontPoints, false});
  labTips.SetForeColor(kTipsColor);
  labTips.SetCaption(Tr("您已经连续工作了90分钟，休息一下吧～"));
  labTips.Move(288, 32);
  labHold.SetFont({std::string(kDefaultFontFace), kTipsFontPoints, false});
  labHold.SetForeColor(kConfColor);
  labHold.SetVisible(false);
  imAid.SetStretch(true);
  // PlaceElements reads this size back when it centres the picture.
  imAid.SetBounds({48, 224, 800, 400});
  imAid.SetPicture(builtin("imAid"));
  place(imEye, "imEye", 208, 56, true);
  place(imWater, "imWater", 387, 56, true);
  place(imMove, "imMove", 568, 56, true);
  place(imA, "imA", 152, 16, true);

  // Stacking, from the top down.
  for (int i : {3, 1, 0}) {
    form_.Add(imMode(i));
  }
  form_.Add(imEyesAid);
  form_.Add(imZ);
  form_.Add(labConf);
  // Above imN, because PlaceElements puts both on one spot: when shown, imErr covers imN.
  form_.Add(imErr);
  for (int i : {2, 1, 0}) {
    form_.Add(imPwdNew2(i));
  }
  form_.Add(imMode(2));
  form_.Add(imN);
  for (int i : {2, 1, 0}) {
    form_.Add(imPWD(i));
  }
  form_.Add(lnHold);
  form_.Add(lnBack);
  form_.Add(labHold);
  form_.Add(labTips);
  form_.Add(imAid);
  form_.Add(imMove);
  form_.Add(imWater);
  form_.Add(imEye);
  form_.Add(imA);
}

// Leaves the tip where it is; SetTips or a later change of screen size centres it.
void fmMain::LayOutRestScreen() {
  PlaceElements();
  // The core's wake mode at start.
  ShowWakeMode(WakeMode::kShort);
  // Blank digits in the cells, and the hand over everything that takes a click.
  BlankEntryCells();
  for (int i = 0; i < 4; ++i) {
    imMode(i).SetMouseIcon(imN.MouseIcon());
  }
  imErr.SetMouseIcon(imN.MouseIcon());
  for (int i = 0; i < 3; ++i) {
    imPwdNew2(i).SetMouseIcon(imN.MouseIcon());
  }
}

void fmMain::FitToPrimaryScreen() {
  // The primary monitor may have changed since the load (a laptop docked, a resolution
  // changed): the form covers it as it is now, laid out for its size.
  const ScreenMetrics screen = windows_.PrimaryScreen();
  const double width = PixelsToTwips(screen.width_pixels, screen.dpi);
  const double height = PixelsToTwips(screen.height_pixels, screen.dpi);
  // A screen reported without a size changes nothing. Neither does an unchanged size, which also
  // spares the progress line, since PlaceElements empties it. Both sides are in twips: 1920 pixels
  // at 96 dpi are 28800.
  if (screen.width_pixels <= 0 || screen.height_pixels <= 0 ||
      (width == form_.Width() && height == form_.Height())) {
    return;
  }
  // The form is resized first because PlaceElements reads its scale size, and PlaceTips follows
  // because it needs imWater's new top. on_resized then finds the layout finished.
  form_.Move(0, 0, width, height);
  PlaceElements();
  PlaceTips();
  if (on_resized) {
    on_resized();
  }
}

void fmMain::PlaceElements() {
  const double s = form_.ScaleWidth();
  const double h = form_.ScaleHeight();

  // A screen with room below the suggestions centres the large picture lower down.
  const bool roomy = h - 100 > imAid.Height();
  // With the picture 400 high, a form 1080 high is roomy and puts its top at 140 + 340 = 480; one
  // 500 high is not, and puts it at 100.
  const double margin = roomy ? 140 : 100;
  imAid.Move((s - imAid.Width()) / 2, margin + (roomy ? (h - imAid.Height()) / 2 : 0));
  // The three suggestions stand above it, gaps of two thirds of a width between them.
  imWater.Move((s - imWater.Width()) / 2, imAid.Top() - imWater.Height() - (roomy ? 2 : 20));
  // An imEye 90 wide starts 150 left of imWater and so ends 60 before it.
  imEye.Move(imWater.Left() - imEye.Width() * 5 / 3, imWater.Top());
  imMove.Move(imWater.Left() + imMove.Width() * 5 / 3, imWater.Top());
  // The progress track across the top, the progress line empty at its left end.
  lnBack.SetEnds(0, 20, s, 20);
  lnHold.SetEnds(0, lnBack.Y1(), 0, lnBack.Y1());
  // The row in the bottom-right corner: three entry cells, confirm, mode.
  imMode(0).Move(s - 48, h - 48);
  // All four modes share one spot, as ShowWakeMode leaves a single one visible.
  for (int i = 1; i < 4; ++i) {
    imMode(i).Move(imMode(0).Left(), imMode(0).Top());
  }
  // On a form 1920 wide the mode stands at 1872, imN at 1832 and the cells at 1704, 1744 and 1784.
  imN.Move(imMode(0).Left() - 40, imMode(0).Top());
  imA.Move(imN.Left(), imN.Top());
  imErr.Move(imN.Left(), imN.Top());
  const double cell_offsets[3] = {128, 88, 48};
  for (int i = 0; i < 3; ++i) {
    imPwdNew2(i).Move(imN.Left() - cell_offsets[i], imMode(0).Top());
  }
  // The settings hint, right-aligned above the row.
  labConf.Move(s - labConf.Width() - 30, imN.Top() - labConf.Height() - 8);
}

// Needs imWater in its final place. The hold line hangs from the tip, so it is moved along.
void fmMain::PlaceTips() {
  labTips.Move((form_.ScaleWidth() - labTips.Width()) / 2, imWater.Top() - kTipsAboveWater);
  PlaceHoldProblem();
}

void fmMain::PlaceHoldProblem() {
  labHold.Move((form_.ScaleWidth() - labHold.Width()) / 2, labTips.Top() - kHoldAboveTips);
}

void fmMain::ShowOnTop() {
  form_.Show();
  form_.SetTopmost();
}

void fmMain::BlankEntryCells() {
  for (int i = 0; i < 3; ++i) {
    imPwdNew2(i).SetPicture(imZ.GetPicture());
  }
}

bool fmMain::Shown() const {
  return form_.Visible();
}

// Fits the form before showing it, so that it appears already laid out. The tip is made visible
// again because opening the settings panel hides it, and the cells are blanked of any earlier
// entry.
void fmMain::ShowRest() {
  FitToPrimaryScreen();
  imErr.SetVisible(false);
  form_.Maximize();
  ShowOnTop();
  labTips.SetVisible(true);
  BlankEntryCells();
}

void fmMain::HideRest() {
  form_.Hide();
}

void fmMain::SetTips(std::string_view caption) {
  // Set before placing, since centring uses the label's width.
  labTips.SetCaption(caption);
  PlaceTips();
}

// The right end equals the length only once PlaceElements has started the track at 0;
// BuildElements starts it at 32.
double fmMain::ProgressTrackLength() const {
  return lnBack.X2();
}

void fmMain::SetProgress(double end) {
  // Writing an unchanged end would repaint the line for nothing.
  if (lnHold.X2() != end) {
    lnHold.SetX2(end);
  }
}

void fmMain::ShowWakeMode(WakeMode mode) {
  // Hidden first, so that no two pictures show at once.
  const int shown = static_cast<int>(mode);
  for (int i = 0; i < 4; ++i) {
    if (i != shown) {
      imMode(i).SetVisible(false);
    }
  }
  imMode(shown).SetVisible(true);
}

void fmMain::ShowNotice(std::int32_t seconds_to_rest) {
  notice_.Show(seconds_to_rest);
}

void fmMain::HideNotice() {
  notice_.Hide();
}

// An empty line hides the label; any other is centred above the tip and shown.
void fmMain::SetHoldProblem(std::string_view line) {
  labHold.SetCaption(line);
  PlaceHoldProblem();
  labHold.SetVisible(!line.empty());
}

// A picture held by imEyesAid takes precedence; the built-in one is fetched only when there is
// none.
void fmMain::ShowBuiltinAid() {
  if (!imEyesAid.GetPicture().IsEmpty()) {
    imAid.SetPicture(imEyesAid.GetPicture());
  } else {
    imAid.SetPicture(Picture(images_.BuiltinPicture("imAid")));
  }
}

}  // namespace kt::ui
