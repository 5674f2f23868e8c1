#include "platform/linux/wayland/layer_form_window.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/recording_window_system.h"
#include "platform/linux/cairo/cairo_picture.h"
#include "platform/linux/pixbuf/pictures_while_shown.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"

namespace kt::gtk {
namespace {

class NoEvents : public FormWindowEvents {
 public:
  void OnPaint(Painter&, const RectF&) override {}
  void OnPointerMove(double, double) override {}
  void OnClick(PointerButton, double, double) override {}
  void OnDoubleClick(PointerButton, double, double) override {}
  void OnKeyPress(char32_t) override {}
  void OnCloseRequest() override {}
};

// The layer surface as the compositor would treat it: mapped on request, with the keyboard
// once the test says the compositor has given it.
class FakeOverlay : public OverlaySurface {
 public:
  void Map() override { mapped = true; }
  void Unmap() override { mapped = false; }
  void SetHoldsKeyboard(bool hold) override { holds_keyboard = hold; }
  void SetTakesFocus(bool take) override { takes_focus = take; }
  void SetBelowWindows(bool below) override { below_windows = below; }
  bool HasKeyboard() const override { return mapped && holds_keyboard && keyboard_given; }
  bool KeyboardRefused() const override { return mapped && holds_keyboard && refused; }
  void SetOpacity(std::uint8_t alpha) override { opacity = alpha; }
  void Invalidate(const RectF&) override { ++invalidations; }
  void SetCursor(CursorShape) override {}
  void Maximize() override { maximized = true; }
  bool PrepareFirstFrame() override {
    ++preparations;
    return size_known;
  }

  bool mapped = false;
  bool holds_keyboard = false;
  bool takes_focus = false;
  bool below_windows = false;
  bool keyboard_given = false;
  bool refused = false;  // the compositor plainly gave the keyboard elsewhere
  int opacity = 255;
  int invalidations = 0;
  bool maximized = false;
  bool size_known = true;
  int preparations = 0;
};

// What the main loop does after the handler that made the calls has returned.
void FinishHandler() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

class LayerFormWindowTest : public ::testing::Test {
 protected:
  LayerFormWindowTest() {
    auto x_window = std::make_unique<fakes::RecordingFormWindow>(FormWindowSpec{}, events_, 7);
    x_ = x_window.get();
    auto overlay = std::make_unique<FakeOverlay>();
    overlay_ = overlay.get();
    window_ = std::make_unique<LayerFormWindow>(std::move(x_window), std::move(overlay));
  }

  NoEvents events_;
  fakes::RecordingFormWindow* x_ = nullptr;
  FakeOverlay* overlay_ = nullptr;
  std::unique_ptr<LayerFormWindow> window_;
};

TEST_F(LayerFormWindowTest, ARestScreenIsTheOverlayAndItsXWindowIsNeverMapped) {
  // A rest: shown, then the keyboard asked for, in one tick.
  window_->Maximize();
  window_->Show();
  window_->SetTopmost();
  EXPECT_FALSE(window_->GrabKeyboard());  // the compositor has not given the keyboard yet
  FinishHandler();
  EXPECT_TRUE(overlay_->mapped);
  EXPECT_TRUE(overlay_->holds_keyboard);
  EXPECT_TRUE(overlay_->maximized);  // on the primary monitor's output
  EXPECT_FALSE(x_->visible());
  // The hook asks again every tick until the compositor has given it.
  overlay_->keyboard_given = true;
  EXPECT_TRUE(window_->GrabKeyboard());
  FinishHandler();
  EXPECT_EQ(x_->calls(), (std::vector<std::string>{"Maximize", "SetTopmost"}));
  // The rest ends.
  window_->Hide();
  window_->ReleaseKeyboard();
  FinishHandler();
  EXPECT_FALSE(overlay_->mapped);
  EXPECT_FALSE(x_->visible());
  EXPECT_EQ(x_->calls(), (std::vector<std::string>{"Maximize", "SetTopmost"}));
}

// The panel is the same surface above the windows, never the X window (a tile on a tiling
// compositor, and opaque on sway): at the form's opacity, with the keyboard once activated.
TEST_F(LayerFormWindowTest, ThePanelIsTheSurfaceAboveTheWindowsWithTheKeyboardOnceActivated) {
  window_->Show();
  window_->SetTopmost();
  window_->SetOpacity(245);
  window_->Activate();
  EXPECT_FALSE(overlay_->mapped);  // not before the handler has returned
  FinishHandler();
  EXPECT_TRUE(overlay_->mapped);
  EXPECT_TRUE(overlay_->maximized);  // on the primary monitor's output
  EXPECT_TRUE(overlay_->takes_focus);
  EXPECT_FALSE(overlay_->holds_keyboard);
  EXPECT_EQ(overlay_->opacity, 245);
  EXPECT_FALSE(x_->visible());
  EXPECT_EQ(x_->calls(), (std::vector<std::string>{"SetTopmost", "SetOpacity 245"}));
  window_->Hide();
  EXPECT_FALSE(overlay_->mapped);
  EXPECT_FALSE(overlay_->takes_focus);  // the next showing asks again
}

TEST_F(LayerFormWindowTest, ThePanelStandsBelowTheWindowsWhileADialogIsUp) {
  window_->Show();
  window_->Activate();
  FinishHandler();
  window_->SetDialogUp(true);
  EXPECT_TRUE(overlay_->below_windows);
  EXPECT_TRUE(overlay_->mapped);
  window_->SetDialogUp(false);
  EXPECT_FALSE(overlay_->below_windows);
  EXPECT_TRUE(overlay_->takes_focus);
}

TEST_F(LayerFormWindowTest, AFormHiddenBeforeTheHandlerEndsMapsNothing) {
  window_->Show();
  window_->Hide();
  FinishHandler();
  EXPECT_FALSE(x_->visible());
  EXPECT_FALSE(overlay_->mapped);
  EXPECT_TRUE(x_->calls().empty());
}

TEST_F(LayerFormWindowTest, ReleasingTheKeyboardOfAShownFormLeavesItShowingAsThePanel) {
  window_->Show();
  window_->GrabKeyboard();
  FinishHandler();
  ASSERT_TRUE(overlay_->mapped);
  ASSERT_TRUE(overlay_->holds_keyboard);
  window_->ReleaseKeyboard();
  EXPECT_TRUE(overlay_->mapped);
  EXPECT_FALSE(overlay_->holds_keyboard);
  EXPECT_TRUE(overlay_->takes_focus);
  EXPECT_FALSE(x_->visible());
  // And holding the keyboard again when the panel closes during the rest.
  overlay_->keyboard_given = true;
  EXPECT_TRUE(window_->GrabKeyboard());
  EXPECT_TRUE(overlay_->holds_keyboard);
  EXPECT_FALSE(overlay_->takes_focus);
  EXPECT_FALSE(x_->visible());
}

// The form counts as shown from Show to Hide: the rest screen's pictures stay through a rest
// and a panel opened and closed over it, and go once the form is hidden, after the handler
// that hid it.
TEST_F(LayerFormWindowTest, PicturesStayWhileEitherWindowShowsTheFormAndGoOnceItIsHidden) {
  PixbufImageApi images(1);
  PicturesWhileShown pictures;
  pictures.KeepOnlyWhileShown(images);
  std::vector<bool> reports;
  window_->on_shown_changed = [&](bool shown) {
    reports.push_back(shown);
    pictures.OnFormShown(shown);
  };
  const SharedPicture chart = images.BuiltinPicture("imAid");
  ASSERT_NE(chart, nullptr);
  const auto has_pixels = [&chart] {
    return dynamic_cast<const CairoPicture&>(*chart).HasPixels();
  };

  window_->Show();
  window_->GrabKeyboard();
  FinishHandler();
  window_->ReleaseKeyboard();  // the panel opens over the rest
  FinishHandler();
  ASSERT_TRUE(overlay_->takes_focus);
  window_->GrabKeyboard();  // and closes: the rest goes on on the overlay
  FinishHandler();
  ASSERT_TRUE(overlay_->holds_keyboard);
  EXPECT_TRUE(has_pixels());
  EXPECT_EQ(reports, std::vector<bool>{true});

  window_->Hide();
  window_->ReleaseKeyboard();
  EXPECT_TRUE(has_pixels());
  FinishHandler();
  EXPECT_FALSE(has_pixels());
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));

  // Hidden and shown again in one handler (the panel's shortcut as a rest ends): they stay.
  images.MakePixels();
  window_->Show();
  window_->Hide();
  window_->Show();
  FinishHandler();
  EXPECT_TRUE(has_pixels());
  EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(LayerFormWindowTest, OnlyAHiddenFormPaintsItsFirstFrameAheadOnTheOverlay) {
  EXPECT_TRUE(window_->PrepareFirstFrame());
  EXPECT_EQ(overlay_->preparations, 1);
  // Where the overlay does not know its coming size, the caller decodes the pictures itself.
  overlay_->size_known = false;
  EXPECT_FALSE(window_->PrepareFirstFrame());
  EXPECT_EQ(overlay_->preparations, 2);
  // A shown form has painted already; the surface is not asked again.
  window_->Show();
  FinishHandler();
  EXPECT_TRUE(window_->PrepareFirstFrame());
  EXPECT_EQ(overlay_->preparations, 2);
}

TEST_F(LayerFormWindowTest, AnOverlayRefusedTheKeyboardIsAHoldProblemUntilTheFocusComes) {
  window_->Show();
  EXPECT_FALSE(window_->GrabKeyboard());
  EXPECT_EQ(window_->HoldProblem(), KeyboardHoldProblem::kNone);  // not told yet
  overlay_->refused = true;
  EXPECT_EQ(window_->HoldProblem(), KeyboardHoldProblem::kNoKeyboardFocus);
  overlay_->refused = false;
  overlay_->keyboard_given = true;
  EXPECT_TRUE(window_->GrabKeyboard());
  EXPECT_EQ(window_->HoldProblem(), KeyboardHoldProblem::kNone);
  // The panel over the rest: its X window asks for no keyboard hold of the overlay's kind.
  overlay_->refused = true;
  window_->ReleaseKeyboard();
  EXPECT_EQ(window_->HoldProblem(), KeyboardHoldProblem::kNone);
  window_->Hide();
}

}  // namespace
}  // namespace kt::gtk
