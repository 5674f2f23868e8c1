/*
 * Drives the picture chooser through whole dialog runs without a real window: a script stored in
 * the recording dialog API calls the request's hook with the messages a live dialog would send,
 * then returns the outcome. Selections reach the chooser through that hook, which moves the frame
 * window into the dialog, sizes pictures or opens the player. The tests then read the recorded
 * requests, window moves, paint calls and player commands. State that exists only while the dialog
 * is open has to be captured from a callback run between the selection and the destroy message.
 */
#include "dialogs/fm_dlg_ext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_text.h"
#include "fakes/fake_frame_window_api.h"
#include "fakes/fake_image_api.h"
#include "fakes/fake_text_measurer.h"
#include "fakes/recording_dialog_api.h"
#include "fakes/recording_media_api.h"
#include "fakes/recording_painter.h"
#include "fakes/recording_window_system.h"

namespace kt {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

// An Explorer-style hook is given a child window, not the dialog itself, so the two handles
// differ: messages name 11 and the dialog is its parent, 10. The frame must end up in 10.
constexpr WindowHandle kHookWindow = 11;
constexpr WindowHandle kDialogWindow = 10;
constexpr WindowHandle kFrame = fakes::FakeFrameWindowApi::kFrameHandle;

// Fills both the window the hook belongs to and the notification's sender, so one builder serves
// the plain messages and the notifications. For a message other than kWmNotify the code stays 0.
HookMessage Message(std::uint32_t message, std::int32_t code = 0) {
  HookMessage m;
  m.dialog = kHookWindow;
  m.message = message;
  m.notify.code = code;
  m.notify.from = kDialogWindow;
  return m;
}

class PictureChooserTest : public ::testing::Test {
 protected:
  // Only three of the files added here get a size. That makes bad.gif a picture that exists but
  // cannot be measured, while a path never added, such as gone.jpg, is a missing file. The one
  // recorder dialogs_ is passed for three ports, so file requests, colour requests and window
  // calls can all be read from one object.
  PictureChooserTest() {
    dialogs_.windows[kHookWindow] = {kDialogWindow, {0, 0, 0, 0}, {0, 0, 0, 0}};
    dialogs_.windows[kDialogWindow] = {0, {100, 100, 600, 450}, {0, 0, 490, 420}};
    images_.AddFile("C:\\p\\wide.jpg");
    images_.AddFile("C:\\p\\small.JPEG");
    images_.AddFile("C:\\p\\tall.png");
    images_.AddFile("C:\\p\\bad.gif");
    images_.AddFile("C:\\p\\draw.dib");
    images_.AddFile("C:\\p\\clip.avi");
    images_.AddFile("C:\\p\\tone.wav");
    images_.AddFile("C:\\p\\song.mid");
    sizes_.sizes["C:\\p\\wide.jpg"] = {800, 400};
    sizes_.sizes["C:\\p\\small.JPEG"] = {100, 50};
    sizes_.sizes["C:\\p\\tall.png"] = {300, 600};
    chooser_ = std::make_unique<fmDlgExt>(PictureChooserPorts{
        windows_, measurer_, images_, sizes_, dialogs_, dialogs_, dialogs_, media_, frames_});
  }

  // A dialog that opens, selects each of `paths` in turn, then is accepted with the last one
  // (or cancelled when `accept` is false).
  void ScriptOpen(const Strings& paths, bool accept = true) {
    // The script runs inside the later Choose call, so it captures its arguments by value but
    // reads during_dialog_ through this at that moment. The callback may therefore be set before
    // or after ScriptOpen, and it runs once for each path, after the chooser has handled that
    // selection and before kWmDestroy undoes the set-up.
    dialogs_.open_script = [this, paths, accept](FileDialogRequest& r) {
      r.hook(Message(kWmInitDialog));
      for (const std::string& path : paths) {
        dialogs_.selected_path_buffer = path;
        r.hook(Message(kWmNotify, kCdnSelChange));
        if (during_dialog_) {
          during_dialog_();
        }
      }
      r.hook(Message(kWmDestroy));
      // An empty path list counts as a cancel too, which suits tests that only inspect the request
      // and also keeps paths.back() below from reading an empty vector.
      if (!accept || paths.empty()) {
        return DialogOutcome{0, 0};
      }
      // The accepted path goes back the way the system returns it, filling the whole buffer with
      // NULs after the name, so Choose has to trim it.
      PadWithNuls(paths.back(), static_cast<std::size_t>(r.file_buffer_chars), r.file_buffer);
      return DialogOutcome{1, 0};
    };
  }

  std::string Choose() {
    return chooser_->Choose(caller_, "C:\\Program Files\\Korvel Tavio", "", "");
  }

  // Paints the frame's window as the system would and keeps the calls.
  Strings PaintFrame() {
    fakes::RecordingPainter painter;
    frames_.last->Paint(painter);
    return painter.ops();
  }

  // Packs the three enabled states into one string in the order play, pause, stop, so that "-AS"
  // means playing: pause and stop can be pressed, play cannot.
  std::string PlayerState() {
    return std::string(chooser_->CmdPlay.Enabled() ? "P" : "-") +
           (chooser_->CmdPause.Enabled() ? "A" : "-") + (chooser_->CmdStop.Enabled() ? "S" : "-");
  }

  fakes::RecordingWindowSystem windows_;
  fakes::FakeTextMeasurer measurer_;
  fakes::FakeImageApi images_;
  fakes::FakePictureSizes sizes_;
  testing::RecordingDialogApi dialogs_;
  RecordingMediaApi media_;
  fakes::FakeFrameWindowApi frames_;
  ui::Form caller_{windows_, measurer_, FormWindowSpec{"caller", "", {}, true, {0, 0, 800, 600}}};
  // Declared after the recorders it is built from, so it is destroyed before them. Its teardown
  // still sends the player's close command to media_, which must be alive then.
  std::unique_ptr<fmDlgExt> chooser_;
  std::function<void()> during_dialog_;
};

TEST_F(PictureChooserTest, ChooseOpensTheHookedSingleFileDialogFromTheProgramFolder) {
  caller_.Move(1500, 3000, 12000, 9000);
  ScriptOpen({"C:\\p\\wide.jpg"});
  EXPECT_EQ(Choose(), "C:\\p\\wide.jpg");
  ASSERT_EQ(dialogs_.open_requests.size(), 1u);
  const FileDialogRequest& r = dialogs_.open_requests[0];
  EXPECT_EQ(r.initial_dir, "C:\\Program Files\\Korvel Tavio\\");
  EXPECT_EQ(r.title, "请选择文件");
  EXPECT_EQ(r.owner, static_cast<WindowHandle>(caller_.Window().NativeHandle()));
  // 4096 requires an existing file, 4 hides the read-only box, and 524320 is 524288 for the
  // Explorer style plus 32 for the hook.
  EXPECT_EQ(r.flags, 4096u + 4u + 524320u);
  EXPECT_EQ(r.filter_index, 1);
  // The filter's lines as they stand, trailing asterisks included, with PNG pictures (which
  // the rest screen shows) in "所有" and on a line of their own.
  Strings pieces;
  for (std::string_view piece : SplitAtNuls(r.filter)) {
    pieces.emplace_back(piece);
  }
  EXPECT_EQ(pieces, (Strings{"所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib;*.png)",
                             "*.jpg;*.jpeg;*.gif;*.bmp;*.dib*;*.png", "JPEG图像(*.jpg;*.jpeg)",
                             "*.jpg;*.jpeg*", "GIF图像(*.gif)", "*.gif*", "位图文件(*.bmp;*.dib)",
                             "*.bmp;*.dib", "PNG图像(*.png)", "*.png"}));
  // The hidden form covers the caller, for centring.
  EXPECT_EQ(chooser_->form().Left(), 1500);
  EXPECT_EQ(chooser_->form().Width(), 12000);
  EXPECT_TRUE(chooser_->mExtend());
}

TEST_F(PictureChooserTest, AFileNameWithAFolderStartsInThatFolderUnderTheStartFolder) {
  // With no paths the dialog is cancelled at once, but its request has been recorded by then. The
  // file name is split at its last backslash: "sub\" is appended to the start folder and only
  // "cat.jpg" goes into the name buffer.
  ScriptOpen({});
  chooser_->Choose(caller_, "C:\\base\\", "", "sub\\cat.jpg");
  const FileDialogRequest& r = dialogs_.open_requests.at(0);
  EXPECT_EQ(r.initial_dir, "C:\\base\\sub\\");
  EXPECT_EQ(TrimAtNull(r.file_buffer), "cat.jpg");
}

TEST_F(PictureChooserTest, TheFrameMovesIntoTheDialogAndBackHidden) {
  WindowHandle parent_during = 0;
  bool visible_during = false;
  // The parent and visibility are copied out while the dialog is open, because by the time Choose
  // returns the frame is back under the chooser's form and hidden. Checking them afterwards would
  // see only the restored state.
  during_dialog_ = [&] {
    parent_during = dialogs_.windows[kFrame].parent;
    visible_during = frames_.last->visible();
  };
  ScriptOpen({"C:\\p\\wide.jpg"});
  Choose();
  const auto form = static_cast<WindowHandle>(chooser_->form().Window().NativeHandle());
  EXPECT_EQ(frames_.created, 1);
  EXPECT_EQ(frames_.last->parent(), form);
  EXPECT_EQ(parent_during, kDialogWindow);
  EXPECT_TRUE(visible_during);
  const Strings& calls = dialogs_.window_calls;
  // The frame goes into the dialog before it is shown for a selection, and it is resized to 140 x
  // 215 there. That is the box the picture tests compute with.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "move 900 489,6 140x215 norepaint"), calls.end());
  EXPECT_EQ(dialogs_.windows[kFrame].parent, form);
  EXPECT_FALSE(frames_.last->visible());
  EXPECT_FALSE(chooser_->frPreview.Visible());
  EXPECT_DOUBLE_EQ(frames_.last->home_left(), -20);  // -300 twips

  // The next dialog uses the same frame window.
  ScriptOpen({"C:\\p\\small.JPEG"});
  Choose();
  EXPECT_EQ(frames_.created, 1);
}

TEST_F(PictureChooserTest, PicturesAreShrunkToFitTheFrameAndCentred) {
  struct Case {
    const char* path;
    const char* size_text;
    RectF box;
    bool stretched;
  };
  // The frame is 140 × 215 inside the dialog: 130 × 205 of room inside a 5-pixel margin.
  const float tall_scale = 205.0f / 600.0f;
  // The scale is the smaller of the two side ratios, capped at 1. For 800 x 400 it is 130 / 800 =
  // 0.1625, giving 130 x 65, and the top is (215 - 65) / 2 = 75. For 300 x 600 the height decides:
  // 205 / 600 gives 102.5 x 205, and the left is (140 - 102.5) / 2 = 18.75. The 100 x 50 picture
  // fits, so it keeps its size and is not stretched.
  const Case cases[] = {
      {"C:\\p\\wide.jpg", "800 x 400", {5, 75, 130, 65}, true},
      {"C:\\p\\small.JPEG", "100 x 50", {20, 82.5, 100, 50}, false},
      {"C:\\p\\tall.png",
       "300 x 600",
       {(130 - 300 * tall_scale + 10) / 2, 5, 300 * tall_scale, 205},
       true},
  };
  for (const Case& c : cases) {
    Strings painted;
    // Painting has to happen while the dialog is open, with the frame shown and the picture
    // loaded. The callback is replaced in each round, since it refers to that round's local list.
    during_dialog_ = [&] { painted = PaintFrame(); };
    ScriptOpen({c.path});
    Choose();
    const ui::Image& image = chooser_->ImgPreview;
    EXPECT_NEAR(image.Left(), c.box.left, 1e-4) << c.path;
    EXPECT_NEAR(image.Top(), c.box.top, 1e-4) << c.path;
    EXPECT_NEAR(image.Width(), c.box.width, 1e-4) << c.path;
    EXPECT_NEAR(image.Height(), c.box.height, 1e-4) << c.path;
    EXPECT_EQ(image.Stretch(), c.stretched) << c.path;
    EXPECT_EQ(chooser_->labSize.Caption(), c.size_text) << c.path;
    EXPECT_TRUE(image.Visible() && chooser_->labSize.Visible()) << c.path;
    EXPECT_FALSE(chooser_->frPlayer.Visible()) << c.path;
    // The decoded picture is drawn there, and the size text in blue Arial under it.
    const std::string picture_op = "picture " + std::string(c.path);
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [&](const std::string& op) {
      return op.rfind(picture_op, 0) == 0;
    })) << c.path;
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [&](const std::string& op) {
      return op.rfind("text " + std::string(c.size_text) + " at ", 0) == 0 &&
             op.find("Arial 9pt rgb(0,0,255)") != std::string::npos;
    })) << c.path;
  }
}

TEST_F(PictureChooserTest, FitPictureNeverEnlargesAndCentresInTheBox) {
  ui::Image image("ImgPreview");
  image.SetBounds({0, 0, 800, 400});
  fmDlgExt::FitPicture(image, 140, 215);
  EXPECT_EQ(image.Bounds(), (RectF{5, 75, 130, 65}));
  EXPECT_TRUE(image.Stretch());
  image.SetBounds({0, 0, 100, 50});
  fmDlgExt::FitPicture(image, 140, 215);
  EXPECT_EQ(image.Bounds(), (RectF{20, 82.5, 100, 50}));
  EXPECT_FALSE(image.Stretch());
  // A box smaller than its margin leaves no room: the picture shrinks to nothing.
  image.SetBounds({0, 0, 100, 50});
  // The margin takes 10 pixels from each side length, so 6 - 10 would be negative. The room has to
  // stop at 0 instead of giving the image a negative width.
  fmDlgExt::FitPicture(image, 6, 6);
  EXPECT_EQ(image.Width(), 0);
}

TEST_F(PictureChooserTest, EachKindOfSelectionShowsItsPreview) {
  struct Case {
    const char* path;
    bool picture;  // ImgPreview and labSize show
    bool player;   // frPlayer shows
    bool opened;   // the player opened the file
  };
  // The extension picks the kind of preview, and the file's presence decides what is loaded. The
  // missing gone.jpg still leaves the picture controls showing, and gone.wav shows the player
  // without an Open command. The folder, the .dib and the .avi show neither control.
  const Case cases[] = {
      {"C:\\p\\wide.jpg", true, false, false},  {"C:\\p\\small.JPEG", true, false, false},
      {"C:\\p\\tall.png", true, false, false},  {"C:\\p\\draw.dib", false, false, false},
      {"C:\\p\\clip.avi", false, false, false}, {"C:\\p\\tone.wav", false, true, true},
      {"C:\\p\\song.mid", false, true, true},   {"C:\\p", false, false, false},
      {"C:\\p\\gone.jpg", true, false, false},  {"C:\\p\\gone.wav", false, true, false},
  };
  for (const Case& c : cases) {
    // Start from a picture on show with the player open, so that every change is seen.
    chooser_->ShowPreview("C:\\p\\wide.jpg");
    chooser_->mPlayer().SetFilename("C:\\p\\tone.wav");
    // Drops the commands of the set-up above, so the first one recorded afterwards comes from the
    // selection under test.
    media_.sent.clear();
    chooser_->ShowPreview(c.path);
    const Strings sent = media_.Commands();
    EXPECT_EQ(chooser_->ImgPreview.Visible(), c.picture) << c.path;
    EXPECT_EQ(chooser_->labSize.Visible(), c.picture) << c.path;
    EXPECT_EQ(chooser_->frPlayer.Visible(), c.player) << c.path;
    ASSERT_FALSE(sent.empty()) << c.path;
    EXPECT_EQ(sent[0], "Close wav0") << "the earlier file is closed first: " << c.path;
    const bool opened = std::any_of(sent.begin(), sent.end(),
                                    [](const std::string& s) { return s.rfind("Open ", 0) == 0; });
    EXPECT_EQ(opened, c.opened) << c.path;
    if (!c.player) {
      EXPECT_EQ(chooser_->mPlayer().Filename(), "") << c.path;
    }
  }
}

TEST_F(PictureChooserTest, AnUnreadablePictureLeavesTheEarlierPreview) {
  // The first selection shrinks wide.jpg, which turns stretching on. The second cannot be
  // measured, yet stretching is off afterwards while the picture and its caption remain, so
  // stretching is cleared before the size is read. The failure shows no message, and the
  // unreadable file can still be chosen.
  ScriptOpen({"C:\\p\\wide.jpg", "C:\\p\\bad.gif"});
  EXPECT_EQ(Choose(), "C:\\p\\bad.gif");
  EXPECT_EQ(chooser_->labSize.Caption(), "800 x 400");
  EXPECT_FALSE(chooser_->ImgPreview.Stretch());
  EXPECT_EQ(fakes::PictureName(chooser_->ImgPreview.GetPicture().data()), "C:\\p\\wide.jpg");
  EXPECT_TRUE(windows_.messages().empty());
}

TEST_F(PictureChooserTest, PlayerButtonsFollowThePlayersState) {
  struct Case {
    const char* status;
    bool file;
    const char* buttons;  // P play, A pause, S stop enabled
  };
  // The device's mode matters only when a file is set. With a file, any mode other than playing or
  // paused, including an empty answer, offers play alone; paused offers play to resume and stop to
  // end.
  const Case cases[] = {
      {"", false, "---"},      {"stopped", true, "P--"}, {"playing", true, "-AS"},
      {"paused", true, "P-S"}, {"", true, "P--"},
  };
  for (const Case& c : cases) {
    // Closes the file of the round before, which would otherwise still count as loaded in a case
    // without a file.
    chooser_->mPlayer().mmClose();
    media_.replies.clear();
    if (c.file) {
      chooser_->mPlayer().SetFilename("C:\\p\\tone.wav");
      media_.replies["Status wav0 mode"] = {0, c.status};
    }
    chooser_->UpdatePlayerButtons();
    EXPECT_EQ(PlayerState(), c.buttons) << c.status << " " << c.file;
  }
}

TEST_F(PictureChooserTest, TheButtonsInTheFramePlayPauseAndStop) {
  EXPECT_EQ(PlayerState(), "---") << "a new form has no file";
  ScriptOpen({"C:\\p\\tone.wav"});
  media_.replies["Status wav0 mode"] = {0, "stopped"};
  during_dialog_ = [&] {
    EXPECT_EQ(PlayerState(), "P--");
    // Frame pixels of each button's middle: the player column at (9, 72), its buttons 20
    // pixels square from (2, 9) down.
    media_.replies["Status wav0 mode"] = {0, "playing"};
    // The reply is changed before each click because the handler asks for the mode again after
    // sending its command, and the buttons follow that answer. The three clicks land at x 21 and y
    // 91, 111 and 131.
    frames_.last->Click(9 + 2 + 10, 72 + 9 + 10);
    EXPECT_EQ(PlayerState(), "-AS");
    media_.replies["Status wav0 mode"] = {0, "paused"};
    frames_.last->Click(9 + 2 + 10, 72 + 29 + 10);
    EXPECT_EQ(PlayerState(), "P-S");
    media_.replies["Status wav0 mode"] = {0, "stopped"};
    frames_.last->Click(9 + 2 + 10, 72 + 49 + 10);
    EXPECT_EQ(PlayerState(), "P--");
    // A disabled button takes no click.
    frames_.last->Click(9 + 2 + 10, 72 + 49 + 10);
  };
  Choose();
  const Strings sent = media_.Commands();
  const Strings played(std::find(sent.begin(), sent.end(), "Play wav0"), sent.end());
  Strings actions;
  // Status queries are dropped, as their number depends on how often the buttons are refreshed.
  // What remains shows that the second click on the disabled stop button sent nothing.
  std::copy_if(played.begin(), played.end(), std::back_inserter(actions),
               [](const std::string& s) { return s.rfind("Status", 0) != 0; });
  EXPECT_EQ(actions, (Strings{"Play wav0", "Pause wav0", "Stop wav0"}));
  // The player is not closed with the dialog, only by the form's unload.
  EXPECT_EQ(chooser_->mPlayer().Filename(), "C:\\p\\tone.wav");
  chooser_.reset();
  EXPECT_EQ(media_.Commands().back(), "Close wav0");
}

TEST_F(PictureChooserTest, ACancelIsSilentAndAFailureIsShown) {
  ScriptOpen({"C:\\p\\wide.jpg"}, false);
  EXPECT_EQ(Choose(), "");
  EXPECT_TRUE(windows_.messages().empty());

  dialogs_.open_script = [](FileDialogRequest&) { return DialogOutcome{0, 0x3003}; };
  EXPECT_EQ(Choose(), "");
  ASSERT_EQ(windows_.messages().size(), 1u);
  // The error code is combined with 13450 by a bitwise OR, not added: 0x3003 | 0x348A is 0x348B,
  // so the message has to contain 13451.
  EXPECT_NE(windows_.messages()[0].find(std::to_string(0x3003 | 13450)), std::string::npos)
      << windows_.messages()[0];
}

TEST_F(PictureChooserTest, ChooseColorPadsTheStartAndAnswersInSixCapitalDigits) {
  dialogs_.color_script = [](ColorRequest& r) {
    r.color = 0xa1b2c3;
    return DialogOutcome{1, 0};
  };
  dialogs_.translated_colors[0xff] = 0xff;
  // The text is read as hexadecimal, so "ff" starts the dialog at 0xFF. The answer is written in
  // capitals and padded with zeros to six digits, as "ab" becoming "0000AB" shows further down.
  EXPECT_EQ(chooser_->ChooseColor(caller_, "ff"), "A1B2C3");
  EXPECT_EQ(dialogs_.color_requests.at(0).color, 0xffu);
  EXPECT_EQ(dialogs_.color_requests.at(0).hook, nullptr);
  EXPECT_FALSE(chooser_->mExtend());

  // A cancel gives the start colour back, padded.
  dialogs_.color_script = nullptr;
  EXPECT_EQ(chooser_->ChooseColor(caller_, "ab"), "0000AB");
  EXPECT_TRUE(windows_.messages().empty());

  // More than six digits cannot be given back: that is shown, and the answer is "".
  dialogs_.color_script = [](ColorRequest& r) {
    // 0x1234567 needs seven digits, one more than the answer can hold.
    r.color = 0x1234567;
    return DialogOutcome{1, 0};
  };
  EXPECT_EQ(chooser_->ChooseColor(caller_, "0"), "");
  EXPECT_EQ(windows_.messages().size(), 1u);
}

}  // namespace
}  // namespace kt
