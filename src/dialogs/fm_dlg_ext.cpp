/*
 * Runs the open-file dialog with a preview pane, and the colour dialog. Choose and ChooseColor
 * configure the one dialog object they share, set `extend_` and show the dialog; the handlers
 * InitDialog, FileChange and DialogClose do the work that belongs to its stages. `extend_` decides
 * whether the preview is brought in and cleaned up again, so it is set before the dialog is shown.
 * The preview controls are drawn and clicked through a separate frame window, which has to be
 * invalidated after its contents change.
 */
#include "dialogs/fm_dlg_ext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

#include "dialogs/dialog_error.h"
#include "dialogs/dialog_text.h"
#include "platform/image_api.h"
#include "platform/picture_size_api.h"
#include "platform/text_catalogue.h"
#include "platform/window_system.h"

namespace kt {

namespace {

// The form's controls are designed in twips; at the usual screen setting 15 make a pixel.
constexpr double kTwipsPerPixel = 15;

// Converts a design rectangle to pixels: Twips(90, 240, 1935, 2865) is 6, 16, 129 by 191.
constexpr RectF Twips(double left, double top, double width, double height) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
          height / kTwipsPerPixel};
}

constexpr Color kPureBlue{0, 0, 255};
constexpr std::uint32_t kOpenFlags = 6148;  // hide read-only, path and file must exist
constexpr const char* kOpenTitle = TrMark("请选择文件");
constexpr const char* kColorTitle = TrMark("请选择颜色");

enum class PreviewKind { kPicture, kMedia, kOther };

// A path shorter than `count` comes back whole. The lambda takes unsigned char because toupper is
// undefined for negative values, which the bytes of UTF-8 text can be.
std::string UpperTail(const std::string& path, std::size_t count) {
  std::string tail = path.size() >= count ? path.substr(path.size() - count) : path;
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return tail;
}

// Goes by the last letters alone. "photo.jpeg" ends in "PEG", so that one ending needs the
// four-letter test. An empty path gives kOther.
PreviewKind KindOf(const std::string& path) {
  const std::string kind = UpperTail(path, 3);
  if (kind == "BMP" || kind == "GIF" || kind == "JPG" || kind == "PNG" ||
      UpperTail(path, 4) == "JPEG") {
    return PreviewKind::kPicture;
  }
  if (kind == "MID" || kind == "WAV") {
    return PreviewKind::kMedia;
  }
  return PreviewKind::kOther;
}

// Every doubled separator replaced by one, in a single pass from the left.
std::string CollapseDoubled(const std::string& text, char separator) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == separator && i + 1 < text.size() && text[i + 1] == separator) {
      // Skips the second of a pair, so "C:\pics\" joined to another "\" ends in one separator
      // again, while a run of three still leaves two.
      ++i;
    }
  }
  return out;
}

// The value of a text of hexadecimal digits: its leading digits, 0 when there are none.
std::uint32_t HexValue(std::string_view text) {
  std::uint32_t value = 0;
  // from_chars leaves `value` alone when it finds no digit or when the number does not fit 32
  // bits, so both cases give 0.
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

}  // namespace

// The dialog window operations as the dialog object makes them, passed on unchanged; a move
// of the preview frame's window also gives frPreview that place and size, so that the frame
// knows its size while it is in the dialog.
class fmDlgExt::FrameTracker : public DialogWindowApi {
 public:
  // Only stores the references, so the fmDlgExt constructor can pass itself in before it has
  // finished.
  FrameTracker(DialogWindowApi& inner, fmDlgExt& owner) : inner_(inner), owner_(owner) {}

  WindowHandle ParentOf(WindowHandle window) override { return inner_.ParentOf(window); }
  std::optional<DialogRect> WindowRectOf(WindowHandle window) override {
    return inner_.WindowRectOf(window);
  }
  std::optional<DialogRect> ClientRectOf(WindowHandle window) override {
    return inner_.ClientRectOf(window);
  }
  void MoveWindowTo(WindowHandle window,
                    std::int32_t x,
                    std::int32_t y,
                    std::int32_t width,
                    std::int32_t height,
                    Repaint repaint) override {
    inner_.MoveWindowTo(window, x, y, width, height, repaint);
    // The frame window is created on first use, so there may be none yet to compare with. The new
    // size matters to ShowPreview, which fits pictures to frPreview's width and height.
    if (owner_.frame_window_ && window == owner_.frame_window_->Handle()) {
      owner_.frPreview.SetBounds({static_cast<double>(x), static_cast<double>(y),
                                  static_cast<double>(width), static_cast<double>(height)});
      owner_.RepaintFrame();
    }
  }
  void SetParentWindow(WindowHandle child, WindowHandle parent) override {
    inner_.SetParentWindow(child, parent);
  }
  void SetWindowPosition(WindowHandle window,
                         std::int32_t x,
                         std::int32_t y,
                         std::uint32_t flags) override {
    inner_.SetWindowPosition(window, x, y, flags);
  }
  std::optional<DialogRect> WorkArea() override { return inner_.WorkArea(); }
  PixelSize ScreenSize() override { return inner_.ScreenSize(); }
  std::optional<DialogMonitor> MonitorAt(const DialogRect& rect) override {
    return inner_.MonitorAt(rect);
  }
  void SetMessageResult(WindowHandle dialog, std::intptr_t result) override {
    inner_.SetMessageResult(dialog, result);
  }
  std::string SelectedFilePath(WindowHandle dialog, int buffer_chars) override {
    return inner_.SelectedFilePath(dialog, buffer_chars);
  }

 private:
  DialogWindowApi& inner_;
  fmDlgExt& owner_;
};

// The dialog object is given the tracker instead of the plain window interface; otherwise moves of
// the frame window would not reach frPreview. `ports_` holds references, so everything behind them
// must outlive this object.
fmDlgExt::fmDlgExt(const PictureChooserPorts& ports)
    : ports_(ports),
      form_(ports.windows,
            ports.measurer,
            FormWindowSpec{"Dialog Items", "appIcon", Color{240, 240, 240}, false,
                           Twips(0, 0, 2610, 3765)}),
      tracker_(std::make_unique<FrameTracker>(ports.dialog_windows, *this)) {
  frPreview.SetCaption(Tr("预览"));
  frPreview.SetMeasurer(&ports_.measurer);
  frPreview.SetBounds(Twips(165, 150, 2115, 3225));
  frPlayer.SetBounds(Twips(135, 1080, 360, 1080));
  frPlayer.SetVisible(false);
  const std::pair<ui::CommandButton*, std::string_view> buttons[] = {
      {&CmdPlay, "▲"}, {&CmdPause, "〓"}, {&CmdStop, "■"}};
  // The buttons stack without gaps: tops at 135, 435 and 735 twips are 9, 29 and 49 pixels, each
  // button being 20 pixels high.
  double top = 135;
  for (const auto& [button, caption] : buttons) {
    button->SetCaption(caption);
    button->SetMeasurer(&ports_.measurer);
    button->SetBounds(Twips(30, top, 300, 300));
    frPlayer.Add(*button);
    top += 300;
  }
  CmdPlay.on_click = [this] { CmdPlay_Click(); };
  CmdPause.on_click = [this] { CmdPause_Click(); };
  CmdStop.on_click = [this] { CmdStop_Click(); };
  labSize.SetFont({"Arial", 9, false});
  labSize.SetForeColor(kPureBlue);
  const RectF size_box = Twips(990, 2940, 60, 225);
  labSize.SetBounds(size_box);
  // 990 twips is 66 pixels and the box is 4 wide, so the middle is 68. SetSizeText centres every
  // later text on it.
  size_centre_ = size_box.left + size_box.width / 2;
  ImgPreview.SetBounds(Twips(90, 240, 1935, 2865));
  ImgPreview.SetVisible(false);
  // In the frame, the player's column lies over the picture (it is added first).
  frPreview.Add(frPlayer);
  frPreview.Add(labSize);
  frPreview.Add(ImgPreview);
  form_.Add(frPreview);

  player_ = std::make_unique<cMPlayer>(ports_.media);
  UpdatePlayerButtons();
  hook_dlg_ = std::make_unique<cCommonDialog>(ports_.dialogs, *tracker_, ports_.memory);
  hook_dlg_->AddListener(this);
  hook_dlg_->SetPreviewFrame(this);
}

// The dialog object goes first among the parts it was given: the tracker and this object, its
// listener and preview frame, still exist when it is destroyed.
fmDlgExt::~fmDlgExt() {
  player_->mmClose();
  player_.reset();
  hook_dlg_->RemoveListener(this);
  hook_dlg_.reset();
}

// Cancelling arrives as a DialogError because SetCancelError is on, which lets the handler below
// tell it from a real failure: both return "", but only a failure is shown.
std::string fmDlgExt::Choose(ui::Form& fmHnd,
                             std::string_view sInitDir,
                             std::string_view sFilter,
                             std::string_view sFilename) {
  std::string result;
  try {
    const std::string filter = TranslateFilterNames(sFilter.empty() ? kPictureFilter : sFilter);
    // Over the caller, so that the dialog is centred on it.
    form_.Move(fmHnd.Left(), fmHnd.Top(), fmHnd.Width(), fmHnd.Height());
    extend_ = true;
    hook_dlg_->SethWnd(static_cast<WindowHandle>(fmHnd.Window().NativeHandle()));
    const char separator = ports_.path_separator;
    std::string filename(sFilename);
    std::string folder;
    // Moves any folder in the file name over to the start folder: "C:\pics" with "old\a.jpg" opens
    // "C:\pics\old\" with "a.jpg" filled in.
    if (const std::size_t last = filename.rfind(separator); last != std::string::npos) {
      folder = filename.substr(0, last + 1);
      filename = filename.substr(last + 1);
    }
    hook_dlg_->SetInitDir(CollapseDoubled(std::string(sInitDir) + separator + folder, separator));
    hook_dlg_->SetFilename(filename);
    hook_dlg_->SetDialogTitle(Tr(kOpenTitle));
    hook_dlg_->SetCancelError(true);
    hook_dlg_->SetFlags(kOpenFlags);
    hook_dlg_->SetFilter(filter);
    hook_dlg_->SetFilterIndex(1);
    hook_dlg_->SetHookDialog(true);
    hook_dlg_->ShowOpen();
    result = hook_dlg_->Filename();
  } catch (const DialogError& error) {
    if (error.number() != kCancelError) {
      ShowError(error);
    }
    return "";
  } catch (const std::exception& error) {
    ShowError(error);
    return "";
  }
  return result;
}

std::string fmDlgExt::ChooseColor(ui::Form& fmHnd, std::string_view sInitColor) {
  // The colour as six capital hexadecimal digits; more than six cannot be given back.
  const auto six_digits = [](std::int32_t color) {
    char digits[16] = {};
    const auto end =
        std::to_chars(std::begin(digits), std::end(digits), static_cast<std::uint32_t>(color), 16);
    std::string hex(std::begin(digits), end.ptr);
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A negative colour has eight digits as an unsigned number, -1 being FFFFFFFF, and ends here;
    // the handler below shows the error and the result is "". A short one is padded: 255 gives
    // "FF", then "0000FF".
    if (hex.size() > 6) {
      throw DialogError(kInvalidArgumentError, "fmDlgExt", "Invalid procedure call or argument");
    }
    hex.insert(0, 6 - hex.size(), '0');
    return hex;
  };
  try {
    extend_ = false;
    std::string start(sInitColor);
    // Pads on the left, which keeps the value: "FF" becomes "0000FF", still 255, and an empty text
    // starts at 0.
    if (start.size() < 6) {
      start.insert(0, 6 - start.size(), '0');
    }
    hook_dlg_->SethWnd(static_cast<WindowHandle>(fmHnd.Window().NativeHandle()));
    hook_dlg_->SetDialogTitle(Tr(kColorTitle));
    hook_dlg_->SetCancelError(true);
    hook_dlg_->SetColor(static_cast<std::int32_t>(HexValue(start)));
    hook_dlg_->SetHookDialog(false);
    // The inner handler exists so that a cancel goes on to the return below instead of ending in
    // the outer one, which gives "".
    try {
      hook_dlg_->ShowColor();
    } catch (const DialogError& error) {
      // A cancel leaves the start colour, and that is the answer.
      if (error.number() != kCancelError) {
        throw;
      }
    }
    return six_digits(hook_dlg_->Color());
  } catch (const DialogError& error) {
    if (error.number() != kCancelError) {
      ShowError(error);
    }
  } catch (const std::exception& error) {
    ShowError(error);
  }
  return "";
}

void fmDlgExt::ShowError(const std::exception& error) {
  std::string text = error.what();
  // For a DialogError the message is its description; any other exception shows what().
  if (const auto* dialog_error = dynamic_cast<const DialogError*>(&error)) {
    text = dialog_error->description();
    if (text.empty()) {
      // A dialog's own failure carries only its number; an empty message would say nothing.
      text = "Error " + std::to_string(dialog_error->number());
    }
  }
  ports_.windows.ShowMessageBox(text);
}

// Extending comes before centring, so that the dialog is centred as it stands with the preview
// added. The centre is taken from the hidden form, which Choose has moved over the caller.
void fmDlgExt::InitDialog(WindowHandle hDlg) {
  if (extend_) {
    hook_dlg_->ExtendDialog(hDlg);
  }
  hook_dlg_->CentreDialog(hDlg, static_cast<WindowHandle>(form_.Window().NativeHandle()));
}

void fmDlgExt::FileChange(WindowHandle hDlg) {
  // Each statement that fails is skipped: a file the preview cannot read leaves the preview
  // as it was and the dialog goes on.
  std::string path;
  try {
    path = hook_dlg_->GetSelFileName(hDlg);
  } catch (const std::exception&) {
  }
  // When the name could not be read, `path` is still empty, so ShowPreview treats it as kOther and
  // clears the preview. The separate try blocks make sure this step runs either way.
  try {
    ShowPreview(path);
  } catch (const std::exception&) {
  }
  RepaintFrame();
}

// Undoes ExtendDialog, under the same flag that InitDialog tested.
void fmDlgExt::DialogClose() {
  if (extend_) {
    hook_dlg_->ExtendClean(static_cast<WindowHandle>(form_.Window().NativeHandle()));
  }
}

// Switches the pane between its three states: nothing, player buttons, or picture with size text.
// Each path closes the player first or early on, so a sound does not play on after another file is
// selected. An exception on the picture path skips the visibility changes at the end, and what was
// shown or hidden stays so.
void fmDlgExt::ShowPreview(const std::string& path) {
  switch (KindOf(path)) {
    case PreviewKind::kOther:
      ImgPreview.SetPicture(ui::Picture());
      player_->mmClose();
      ImgPreview.SetVisible(false);
      frPlayer.SetVisible(false);
      labSize.SetVisible(false);
      return;
    case PreviewKind::kMedia:
      ImgPreview.SetPicture(ui::Picture());
      player_->mmClose();
      if (ports_.images.FileExists(path)) {
        player_->SetFilename(path);
        // Play is enabled only with a file name set, so the buttons are refreshed after
        // SetFilename.
        UpdatePlayerButtons();
      }
      labSize.SetVisible(false);
      ImgPreview.SetVisible(false);
      frPlayer.SetVisible(true);
      return;
    case PreviewKind::kPicture:
      break;
  }
  player_->mmClose();
  if (ports_.images.FileExists(path)) {
    // The dimensions come before the pixels because the fitted box, worked out from them, sets the
    // size to decode at.
    const PictureFileSize size = ports_.picture_sizes.ReadPictureSize(path);
    if (size.error_number != 0) {
      ImgPreview.SetStretch(false);
      throw DialogError(size.error_number, "fmDlgExt", size.error_description);
    }
    // Unstretched, the picture box takes the picture's own size.
    ImgPreview.SetStretch(false);
    ImgPreview.SetBounds({ImgPreview.Left(), ImgPreview.Top(), static_cast<double>(size.width),
                          static_cast<double>(size.height)});
    // Must precede FitPicture: the box still has the picture's full size here and the shrunk one
    // afterwards.
    SetSizeText(std::to_string(std::lround(ImgPreview.Width())) + " x " +
                std::to_string(std::lround(ImgPreview.Height())));
    FitPicture(ImgPreview, static_cast<float>(std::lround(frPreview.Width())),
               static_cast<float>(std::lround(frPreview.Height())));
    // Decoded at the size it is shown at, which costs little for a large photograph.
    const RectF box = ImgPreview.Bounds();
    // A very flat picture can shrink below half a pixel: 10000 x 20 in a frame of 141 x 215 comes
    // to 131 x 0.26, which rounds to 0, so each side is raised to at least 1.
    DecodedPicture decoded =
        ports_.images.DecodeFile(path, std::max(1, static_cast<int>(std::lround(box.width))),
                                 std::max(1, static_cast<int>(std::lround(box.height))));
    if (decoded.error_number != 0) {
      throw DialogError(decoded.error_number, "fmDlgExt", decoded.error_description);
    }
    ImgPreview.SetPicture(ui::Picture(std::move(decoded.picture)));
    // Puts back the fitted place and size, so that they hold whatever setting the picture did to
    // the box.
    ImgPreview.SetBounds(box);
  }
  ImgPreview.SetVisible(true);
  labSize.SetVisible(true);
  frPlayer.SetVisible(false);
}

// With a frame of 141 x 215, w and h are 131 and 205. A picture of 1310 x 1025 has ratios 0.1 and
// 0.2; the smaller makes it 131 x 102.5, placed at 5, 56.25. One of 31 x 105 keeps its size and
// goes to 55, 55. The picture's bounds must hold its full size on entry.
void fmDlgExt::FitPicture(ui::Image& picture, float box_width, float box_height) {
  picture.SetStretch(false);
  const float w = std::max(0.0f, box_width - 10);
  const float h = std::max(0.0f, box_height - 10);
  // At least 1, so that the divisions below never meet a zero side.
  float pw = std::max(1.0f, static_cast<float>(picture.Width()));
  float ph = std::max(1.0f, static_cast<float>(picture.Height()));
  const float rx = w / pw;
  const float ry = h / ph;
  const float scale = ry < rx ? ry : rx;
  if (scale < 1) {
    picture.SetStretch(true);
    pw = pw * scale;
    ph = ph * scale;
  }
  picture.SetBounds({(w - pw + 10) / 2, (h - ph + 10) / 2, pw, ph});
}

// While playing, pause and stop are enabled; while paused, stop, and play if a file name is set;
// in any other status only play, under the same condition. Needs `player_`, so the constructor
// calls it after creating the player.
void fmDlgExt::UpdatePlayerButtons() {
  const std::string status = player_->Status();
  const bool playing = status == "playing";
  CmdPlay.SetEnabled(!playing && !player_->Filename().empty());
  CmdPause.SetEnabled(playing);
  CmdStop.SetEnabled(status == "paused" || playing);
}

void fmDlgExt::CmdPlay_Click() {
  player_->mmPlay();
  UpdatePlayerButtons();
}

void fmDlgExt::CmdPause_Click() {
  player_->mmPause();
  UpdatePlayerButtons();
}

void fmDlgExt::CmdStop_Click() {
  player_->mmStop();
  UpdatePlayerButtons();
}

void fmDlgExt::SetSizeText(const std::string& text) {
  labSize.SetCaption(text);
  const SizeF size = ports_.measurer.MeasureText(text, labSize.Font());
  // Only the top stays put: a text 50 pixels wide around the middle of 68 starts at 43.
  labSize.SetBounds({size_centre_ - size.width / 2, labSize.Top(), size.width, size.height});
}

// Returns 0 when no window could be created; `frame_window_` is then still empty and the next call
// tries again.
WindowHandle fmDlgExt::FrameWindow() {
  if (!frame_window_) {
    frame_window_ = ports_.frames.CreateFrameWindow(
        static_cast<WindowHandle>(form_.Window().NativeHandle()), frPreview.Bounds(), *this);
  }
  return frame_window_ ? frame_window_->Handle() : 0;
}

void fmDlgExt::SetFrameVisible(bool visible) {
  // Called for its side effect: the window must exist before it can be shown or hidden.
  FrameWindow();
  frPreview.SetVisible(visible);
  if (frame_window_) {
    frame_window_->SetVisible(visible);
  }
}

void fmDlgExt::MoveFrameInForm(int left_twips, int top_twips) {
  // The divisor is a double, so parts of a pixel survive: 165 twips is 11 pixels, 100 is 6.67.
  frPreview.Move(left_twips / kTwipsPerPixel, top_twips / kTwipsPerPixel);
  if (frame_window_) {
    frame_window_->MoveInForm(frPreview.Left(), frPreview.Top());
  }
}

void fmDlgExt::OnFramePaint(Painter& painter) {
  frPreview.PaintContent(painter);
}

void fmDlgExt::OnFrameClick(double x, double y) {
  frPreview.ClickContent(x, y);
  // A click can run a player button's handler, which changes which buttons are enabled, so the
  // frame is drawn again.
  RepaintFrame();
}

// Does nothing until the frame window exists, so callers need not check.
void fmDlgExt::RepaintFrame() {
  if (frame_window_) {
    frame_window_->Invalidate();
  }
}

}  // namespace kt
