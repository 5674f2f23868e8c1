#include "dialogs/c_common_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialogs/c_memory.h"
#include "dialogs/dialog_error.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/dialog_text.h"
#include "dialogs/g_common_dialog.h"
#include "platform/dialog_frame.h"

namespace kt {

namespace {

// These must keep the values Windows gives its file dialog flags, because flags_ is passed on to
// the dialog as the caller set it, and is only tested here.
constexpr std::uint32_t kOfnReadOnly = 1;
constexpr std::uint32_t kOfnOverwritePrompt = 2;
constexpr std::uint32_t kOfnHideReadOnly = 4;
constexpr std::uint32_t kOfnEnableTemplate = 64;
constexpr std::uint32_t kOfnAllowMultiSelect = 512;
constexpr std::uint32_t kOfnFileMustExist = 4096;

constexpr std::uint32_t kPdPageNums = 2;
constexpr std::uint32_t kPdNoSelection = 4;
constexpr std::uint32_t kPdCollate = 16;
constexpr std::uint32_t kPdPrintToFile = 32;
constexpr std::uint32_t kPdNoWarning = 128;
constexpr std::uint32_t kPdDisablePrintToFile = 524288;
constexpr std::uint32_t kPdHidePrintToFile = 1048576;

// Help commands that need a data block, which ShowHelp cannot give.
constexpr std::uint32_t kHelpMultiKey = 513;
constexpr std::uint32_t kHelpSetWinPos = 515;

constexpr int kFilePathChars = 260;
constexpr int kErrorTextChars = 256;

// What ExtendDialog adds to the dialog and where the preview frame goes.
constexpr std::int32_t kExtraWidth = 145;
constexpr std::int32_t kLessHeight = 20;
constexpr std::int32_t kFrameTop = 6;
constexpr std::int32_t kFrameWidth = 140;
constexpr std::int32_t kFrameHeight = 215;
constexpr int kFrameHomeLeftTwips = -300;

// The whole mask must be present, so a mask of several bits does not match on just one of them.
bool IsFlagSet(std::uint32_t value, std::uint32_t mask) {
  return (value & mask) == mask;
}

// Writes the lowest byte first, whatever the alignment of `at`: 26 becomes 1A 00 00 00. Going
// through unsigned keeps the shifts well defined for negative values, so -1 becomes four FF bytes.
void PutInt32(unsigned char* at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<unsigned char>(bits >> (8 * i));
  }
}

}  // namespace

cCommonDialog::cCommonDialog(DialogApi& dialogs, DialogWindowApi& windows, GlobalMemoryApi& memory)
    : dialogs_(dialogs), windows_(windows), memory_(memory) {}

// Defined here and not in the header because the unique_ptr must see the complete GCommonDialog to
// delete it.
cCommonDialog::~cCommonDialog() = default;

// A listener added twice is kept once, so it hears an event only once. The list holds plain
// pointers and owns nothing: a listener must be removed before it is destroyed.
void cCommonDialog::AddListener(cCommonDialogEvents* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void cCommonDialog::RemoveListener(cCommonDialogEvents* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

GCommonDialog& cCommonDialog::Dialog() {
  if (!dialog_) {
    dialog_ = std::make_unique<GCommonDialog>(dialogs_, windows_);
  }
  return *dialog_;
}

std::string cCommonDialog::Source() {
  return dialogs_.ExecutableBaseName() + ".cCommonDialog";
}

std::string cCommonDialog::Filename() const {
  return WithoutNuls(filename_);
}

std::int32_t cCommonDialog::CustomColor(int i) {
  return Dialog().colors().CustomColor(i);
}

void cCommonDialog::SetCustomColor(int i, std::int32_t value) {
  Dialog().colors().SetCustomColor(i, value);
}

// The font comes into being on first access, even a mere read such as FontName(). It is made only
// once, so the reference stays good for the life of this object.
DialogFont& cCommonDialog::Font() {
  if (!font_) {
    font_.emplace();
  }
  return *font_;
}

// Rounds to the nearest whole size, halves away from zero: 8.5 reads as 9.
std::int32_t cCommonDialog::FontSize() {
  return static_cast<std::int32_t>(std::lround(Font().size));
}

// Boldness is held twice, as a flag and as a Windows font weight (700 bold, 400 normal). Set it
// here and not through Font(), or the two can disagree.
void cCommonDialog::SetFontBold(bool value) {
  Font().bold = value;
  Font().weight = value ? 700 : 400;
}

// To be called only after a dialog call has failed. Zero from both the call and the extended error
// means the user cancelled, which is silent unless cancel_error_ is set; anything else throws. A
// caller without CancelError therefore sees a normal return after a cancel.
void cCommonDialog::RaiseDialogError() {
  const GCommonDialog& dialog = Dialog();
  if (dialog.APIReturn() == 0 && dialog.ExtendedError() == 0) {
    // Cancelled. The caller that asked for it hears of it as error 20001.
    if (cancel_error_) {
      throw DialogError(kCancelError, Source(), "Cancel was selected.");
    }
    return;
  }
  throw DialogError(static_cast<std::int32_t>(dialog.ExtendedError()) | kDialogErrorBase, Source(),
                    "");
}

void cCommonDialog::ShowOpen() {
  is_file_dialog_ = true;
  const bool file_must_exist = IsFlagSet(flags_, kOfnFileMustExist);
  const bool multi_select = IsFlagSet(flags_, kOfnAllowMultiSelect);
  bool read_only = IsFlagSet(flags_, kOfnReadOnly);
  const bool hide_read_only = IsFlagSet(flags_, kOfnHideReadOnly);
  if (IsFlagSet(flags_, kOfnEnableTemplate) && h_instance_ < 1) {
    flags_ &= ~kOfnEnableTemplate;
  }
  if (filter_index_ == 0) {
    filter_index_ = 1;
  }
  if (!Dialog().files().cdGetOpenFileName2(filename_, file_title_, file_must_exist, multi_select,
                                           read_only, hide_read_only, filter_, filter_index_,
                                           init_dir_, dialog_title_, default_ext_, hwnd_, flags_,
                                           hook_dialog_, h_instance_, template_name_, this)) {
    RaiseDialogError();
  }
}

void cCommonDialog::ShowSave() {
  is_file_dialog_ = true;
  const bool overwrite_prompt = IsFlagSet(flags_, kOfnOverwritePrompt);
  if (IsFlagSet(flags_, kOfnEnableTemplate) && h_instance_ < 1) {
    flags_ &= ~kOfnEnableTemplate;
  }
  if (!Dialog().files().cdGetSaveFileName2(filename_, file_title_, overwrite_prompt, filter_,
                                           filter_index_, init_dir_, dialog_title_, default_ext_,
                                           hwnd_, flags_, hook_dialog_, h_instance_, template_name_,
                                           this)) {
    RaiseDialogError();
  }
}

void cCommonDialog::ShowColor() {
  is_file_dialog_ = false;
  const std::optional<std::uint32_t> start =
      dialogs_.TranslateColor(static_cast<std::uint32_t>(color_));
  std::int32_t color = start ? static_cast<std::int32_t>(*start) : -1;
  if (Dialog().colors().cdChooseColor(color, true, false, false, hwnd_, flags_, hook_dialog_,
                                      this)) {
    color_ = color;
  } else {
    RaiseDialogError();
  }
}

void cCommonDialog::ShowFont() {
  is_file_dialog_ = false;
  if (!Dialog().fonts().cdChooseFont(Font(), -1, hwnd_, font_color_, min_, max_, flags_,
                                     hook_dialog_, this)) {
    RaiseDialogError();
  }
}

void cCommonDialog::ShowPrinter() {
  is_file_dialog_ = false;
  std::int32_t print_range = 0;
  auto copies = static_cast<std::int16_t>(copies_);
  bool print_to_file = IsFlagSet(flags_, kPdPrintToFile);
  bool collate = IsFlagSet(flags_, kPdCollate);
  if (Dialog().printing().cdPrintDlg(
          printer_dc_, print_range, !IsFlagSet(flags_, kPdPageNums), from_page_, to_page_,
          IsFlagSet(flags_, kPdNoSelection), copies, !IsFlagSet(flags_, kPdHidePrintToFile),
          IsFlagSet(flags_, kPdDisablePrintToFile), print_to_file, collate,
          IsFlagSet(flags_, kPdNoWarning), hwnd_, object_, flags_, hook_dialog_, this)) {
    copies_ = copies;
  }
}

void cCommonDialog::ShowHelp() {
  is_file_dialog_ = false;
  // These two commands need a pointer to a data block, while the call below passes 0 as data.
  // SetHelpPosition builds such a block for the window position and calls the help API directly.
  if (help_command_ == kHelpMultiKey || help_command_ == kHelpSetWinPos) {
    throw DialogError(kInvalidHelpCommandError, Source(),
                      "Invalid WinHelp Command Passed to ShowHelp function.");
  }
  const std::uint32_t error = dialogs_.ShowHelpFile(hwnd_, help_file_, help_command_, 0);
  if (error != 0) {
    throw DialogError(static_cast<std::int32_t>(error), Source(), ApiErrorText(error));
  }
}

std::string cCommonDialog::ApiErrorText(std::uint32_t code) {
  return dialogs_.ErrorText(code, kErrorTextChars);
}

std::string cCommonDialog::GetSelFileName(WindowHandle hDlg) {
  const std::string buffer = windows_.SelectedFilePath(windows_.ParentOf(hDlg), kFilePathChars);
  // Without a NUL in the buffer the end of the path is not certain, so the answer is empty rather
  // than a path that may be cut off.
  if (buffer.find('\0') == std::string::npos) {
    return "";
  }
  return TrimAtNull(buffer);
}

void cCommonDialog::ParseMultiFileName(std::string& sDir,
                                       std::vector<std::string>& sFiles,
                                       std::int32_t& iFileCount) const {
  // Works on the raw member: Filename() drops the NULs that separate the names, and they could no
  // longer be told apart.
  const std::string_view text = filename_;
  // The length 2 is needed: built from the literal alone, the view would end at the first NUL, be
  // empty and match at position 0.
  const std::size_t double_nul = text.find(std::string_view("\0\0", 2));
  if (double_nul == std::string_view::npos) {
    iFileCount = 1;
    const std::size_t slash = text.rfind('\\');
    // A backslash as the very first character leaves no folder before it.
    if (slash != std::string_view::npos && slash >= 1) {
      sDir = std::string(text.substr(0, slash));
      sFiles = {std::string(text.substr(slash + 1))};
    } else {
      sDir.clear();
      sFiles = {std::string(text)};
    }
    return;
  }
  // The vector is resized to the running count, so names go on from the count passed in, and
  // entries beyond it are dropped. The minimum of 1 makes sure back() has an element.
  const auto add_file = [&](std::string_view piece) {
    ++iFileCount;
    sFiles.resize(static_cast<std::size_t>(std::max(iFileCount, 1)));
    sFiles.back() = std::string(piece);
  };
  // With an empty sDir, "C:\Pics", "a.bmp" and "b.bmp" separated by NULs give the folder C:\Pics
  // and two names. A lone "C:\Pics\a.bmp" before the double NUL has no separator, so the full path
  // becomes the one name and sDir stays empty.
  std::string_view rest = text.substr(0, double_nul);
  while (true) {
    const std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) {
      add_file(rest);
      break;
    }
    const std::string_view piece = rest.substr(0, nul);
    if (sDir.empty()) {
      sDir = std::string(piece);
    } else {
      add_file(piece);
    }
    rest = rest.substr(nul + 1);
  }
}

void cCommonDialog::cdLoadLibrary(std::string_view DllName) {
  h_instance_ = dialogs_.OpenModule(DllName);
}

void cCommonDialog::cdFreeLibrary() {
  // Below 1 means no module is loaded, the same test that ShowOpen and ShowSave use.
  if (h_instance_ >= 1) {
    dialogs_.CloseModule(h_instance_);
  }
}

WindowHandle cCommonDialog::RealDialog(WindowHandle hDlg) {
  // A file dialog's hook window is a child of the window the user sees.
  return is_file_dialog_ ? windows_.ParentOf(hDlg) : hDlg;
}

void cCommonDialog::CentreDialog(WindowHandle hDlg, std::optional<WindowHandle> oCentreTo) {
  const WindowHandle dialog = RealDialog(hDlg);
  const std::optional<DialogRect> d = windows_.WindowRectOf(dialog);
  if (!d) {
    return;
  }
  std::optional<DialogRect> r;
  if (oCentreTo) {
    r = windows_.WindowRectOf(*oCentreTo);
  }
  if (!r) {
    r = windows_.WorkArea();
  }
  const PixelSize screen = windows_.ScreenSize();
  if (!r) {
    r = DialogRect{0, 0, screen.width, screen.height};
  }
  if (r->right <= 0 || r->bottom <= 0) {
    return;
  }
  // A dialog that ExtendDialog has just widened may not show its new size yet (the window
  // manager answers in its own time): centre the size it was given.
  const bool widened = widened_ && widened_->window == dialog;
  const DialogRect& size = widened ? widened_->rect : *d;
  const std::int32_t width = size.right - size.left;
  const std::int32_t height = size.bottom - size.top;
  const DialogRect whole_screen{0, 0, screen.width, screen.height};
  const std::optional<DialogMonitor> monitor = windows_.MonitorAt(*r);
  const DialogPlacement at =
      CentredPlacement(width, height, *r, monitor ? monitor->bounds : whole_screen);
  windows_.SetWindowPosition(dialog, at.x, at.y,
                             kSwpNoSize | kSwpNoZOrder | kSwpNoActivate | kSwpNoOwnerZOrder);
  if (widened) {
    widened_->rect = DialogRect{at.x, at.y, at.x + width, at.y + height};
  }
}

void cCommonDialog::ExtendDialog(WindowHandle hDlg) {
  const WindowHandle parent = windows_.ParentOf(hDlg);
  const std::optional<DialogRect> w = windows_.WindowRectOf(parent);
  // Read before the window is widened: the old client width marks where the added strip begins,
  // and the preview frame is placed there.
  const std::optional<DialogRect> c = windows_.ClientRectOf(parent);
  if (!w || !c) {
    return;
  }
  // A 600 by 400 dialog becomes 745 by 380, with its top left corner unmoved.
  const DialogRect widened{w->left, w->top, w->right + kExtraWidth, w->bottom - kLessHeight};
  windows_.MoveWindowTo(parent, widened.left, widened.top, widened.right - widened.left,
                        widened.bottom - widened.top, Repaint::kNo);
  widened_ = Widened{parent, widened};
  if (preview_frame_ == nullptr) {
    return;
  }
  const WindowHandle frame = preview_frame_->FrameWindow();
  preview_frame_->SetFrameVisible(true);
  // The new parent has to be set before the move, since a child window's position is counted from
  // its parent's client area.
  windows_.SetParentWindow(frame, parent);
  windows_.MoveWindowTo(frame, c->right - 1, kFrameTop, kFrameWidth, kFrameHeight, Repaint::kNo);
}

void cCommonDialog::InitDone(WindowHandle hDlg) {
  if (!widened_ || widened_->window != windows_.ParentOf(hDlg)) {
    return;
  }
  // The place and size the dialog was given, not the ones it reports: a window manager that
  // has not yet answered the centring would otherwise have it put back where it was mapped.
  const DialogRect& rect = widened_->rect;
  windows_.MoveWindowTo(widened_->window, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, Repaint::kNo);
}

// Call it while the dialog still exists: Windows destroys child windows along with their parent,
// and the frame would go too. Forgetting widened_ keeps InitDone from resizing a later dialog that
// happens to get the same handle.
void cCommonDialog::ExtendClean(WindowHandle hWnd) {
  widened_.reset();
  if (preview_frame_ == nullptr) {
    return;
  }
  preview_frame_->SetFrameVisible(false);
  windows_.SetParentWindow(preview_frame_->FrameWindow(), hWnd);
  preview_frame_->MoveFrameInForm(kFrameHomeLeftTwips, 0);
}

void cCommonDialog::GetDialogSize(WindowHandle hDlg,
                                  std::int32_t& lL,
                                  std::int32_t& lT,
                                  std::int32_t& lW,
                                  std::int32_t& lH) {
  const std::optional<DialogRect> d = windows_.WindowRectOf(RealDialog(hDlg));
  // On failure the four outputs keep what the caller put in them, so they should be set
  // beforehand.
  if (!d) {
    return;
  }
  lL = d->left;
  lT = d->top;
  lW = d->right - d->left;
  lH = d->bottom - d->top;
}

void cCommonDialog::SetHelpPosition(std::int32_t X,
                                    std::int32_t Y,
                                    std::int32_t dx,
                                    std::int32_t dy,
                                    std::int32_t eWindowType) {
  // The help window record: its size, the position and size, the window type, all 32-bit,
  // then a two-byte member name left empty.
  constexpr std::size_t kRecordSize = 26;
  constexpr std::uint32_t kZeroInit = 64;
  unsigned char record[kRecordSize] = {};
  // Six 32-bit fields take 24 bytes; the last two stay zero from the initialiser and form the
  // empty name.
  PutInt32(record, static_cast<std::int32_t>(kRecordSize));
  PutInt32(record + 4, X);
  PutInt32(record + 8, Y);
  PutInt32(record + 12, dx);
  PutInt32(record + 16, dy);
  PutInt32(record + 20, eWindowType);
  cMemory block(memory_);
  if (!block.AllocateMemory(kRecordSize, kZeroInit)) {
    return;
  }
  void* address = block.Pointer();
  if (address == nullptr) {
    return;
  }
  std::memcpy(address, record, kRecordSize);
  // The help call gets the block's address as its data, so the block must not be freed until the
  // call has returned.
  dialogs_.ShowHelpFile(hwnd_, help_file_, kHelpSetWinPos,
                        reinterpret_cast<std::uintptr_t>(address));
  block.FreeMemory();
}

std::int32_t cCommonDialog::InitDialog(WindowHandle hDlg) {
  // Goes over a copy of the list, as the other events do, so a handler may add or remove
  // listeners. One removed during the event can still be called in this round and must live until
  // it ends.
  for (cCommonDialogEvents* listener : std::vector(listeners_)) {
    listener->InitDialog(hDlg);
  }
  return 0;
}

std::int32_t cCommonDialog::FileChange(WindowHandle hDlg) {
  for (cCommonDialogEvents* listener : std::vector(listeners_)) {
    listener->FileChange(hDlg);
  }
  return 0;
}

std::int32_t cCommonDialog::FolderChange(WindowHandle hDlg) {
  for (cCommonDialogEvents* listener : std::vector(listeners_)) {
    listener->FolderChange(hDlg);
  }
  return 0;
}

std::int32_t cCommonDialog::TypeChange(WindowHandle hDlg) {
  for (cCommonDialogEvents* listener : std::vector(listeners_)) {
    listener->TypeChange(hDlg);
  }
  return 0;
}

// One flag passes through the listeners in the order they were added, so a later one sees, and can
// undo, an earlier one's refusal. With no listeners the file is accepted.
bool cCommonDialog::ConfirmOK() {
  bool bCancel = false;
  for (cCommonDialogEvents* listener : std::vector(listeners_)) {
    listener->ConfirmOK(bCancel);
  }
  return !bCancel;
}

// The parameters are passed by reference: a change made by one listener reaches the next ones and
// the caller.
void cCommonDialog::WMCommand(WindowHandle hDlg, std::uintptr_t& wParam, std::intptr_t& lParam) {
  for (cCommonDialogEvents* listener : std::vector(listeners_)) {
    listener->WMCommand(hDlg, wParam, lParam);
  }
}

void cCommonDialog::DialogClose() {
  for (cCommonDialogEvents* listener : std::vector(listeners_)) {
    listener->DialogClose();
  }
}

}  // namespace kt
