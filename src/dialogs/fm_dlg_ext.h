#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dialogs/c_common_dialog.h"
#include "dialogs/c_mplayer.h"
#include "platform/dialog_frame.h"
#include "platform/frame_window_api.h"
#include "toolkit/command_button.h"
#include "toolkit/form.h"
#include "toolkit/frame.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

namespace kt {

class GlobalMemoryApi;
class ImageApi;
class MediaApi;
class PictureSizeApi;
class TextMeasurer;
class WindowSystem;

// What the picture chooser works with.
struct PictureChooserPorts {
  WindowSystem& windows;
  TextMeasurer& measurer;
  ImageApi& images;
  PictureSizeApi& picture_sizes;
  DialogApi& dialogs;
  DialogWindowApi& dialog_windows;
  GlobalMemoryApi& memory;
  MediaApi& media;
  FrameWindowApi& frames;
  // What separates folders in the platform's paths: "\" on Windows, "/" on Linux.
  char path_separator = '\\';
};

// fmDlgExt: a form that is never shown. It owns the open-file dialog object and a preview
// frame that the dialog's hook moves into the dialog while it is up, so that the dialog
// shows the selected picture shrunk to fit with its size underneath, or player buttons for a
// wave or MIDI file. Its controls are designed in twips (15 to the pixel) and work in pixels.
class fmDlgExt : public cCommonDialogEvents, public DialogFrame, public FrameWindowEvents {
 public:
  // The form's load handler: the player, its buttons (all disabled) and the dialog object.
  explicit fmDlgExt(const PictureChooserPorts& ports);
  fmDlgExt(const fmDlgExt&) = delete;
  fmDlgExt& operator=(const fmDlgExt&) = delete;
  // The unload handler: closes the player, then lets go of it and of the dialog object.
  ~fmDlgExt() override;

  // The open-file dialog over `fmHnd` with the preview: the chosen file's full path, or ""
  // when the user cancelled or the dialog failed (a failure is shown in a message box).
  // An empty `sFilter` stands for kPictureFilter.
  std::string Choose(ui::Form& fmHnd,
                     std::string_view sInitDir,
                     std::string_view sFilter,
                     std::string_view sFilename);
  // The colour dialog starting at `sInitColor` (hexadecimal BGR): the colour chosen as six
  // capital hexadecimal digits, the start colour when cancelled, "" on failure.
  std::string ChooseColor(ui::Form& fmHnd, std::string_view sInitColor);

  // The preview of `path`: a picture, player buttons for a wave or MIDI file, or nothing.
  void ShowPreview(const std::string& path);
  // Shrinks `picture` to fit a box of `box_width` × `box_height` pixels with a margin of 5
  // pixels, never enlarging it, and centres it there.
  static void FitPicture(ui::Image& picture, float box_width, float box_height);
  void UpdatePlayerButtons();

  void CmdPlay_Click();
  void CmdPause_Click();
  void CmdStop_Click();

  // cCommonDialogEvents:
  void InitDialog(WindowHandle hDlg) override;
  void FileChange(WindowHandle hDlg) override;
  void DialogClose() override;

  // DialogFrame: frPreview's own window, created on first use.
  WindowHandle FrameWindow() override;
  void SetFrameVisible(bool visible) override;
  void MoveFrameInForm(int left_twips, int top_twips) override;

  // FrameWindowEvents:
  void OnFramePaint(Painter& painter) override;
  void OnFrameClick(double x, double y) override;

  ui::Form& form() { return form_; }
  cCommonDialog& mHookDlg() { return *hook_dlg_; }
  cMPlayer& mPlayer() { return *player_; }
  bool mExtend() const { return extend_; }

  static constexpr std::string_view kPictureFilter =
      "所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib;*.png)|*.jpg;*.jpeg;*.gif;*.bmp;*.dib*;*.png|JPEG图像(*."
      "jpg;*.jpeg)|*.jpg;*.jpeg*|GIF图像(*.gif)|*.gif*|位图文件(*.bmp;*.dib)|*.bmp;*.dib|PNG图像(*."
      "png)|*.png";

  ui::Frame frPreview{"frPreview"};        // the preview pane the hook moves into the dialog
  ui::Frame frPlayer{"frPlayer"};          // the player's buttons, shown for a wave or MIDI file
  ui::CommandButton CmdPlay{"CmdPlay"};    // plays the chosen sound
  ui::CommandButton CmdPause{"CmdPause"};  // pauses it
  ui::CommandButton CmdStop{"CmdStop"};    // stops it
  ui::Label labSize{"labSize", ui::LabelSizing::kFixed};  // the picture's size, under it
  ui::Image ImgPreview{"ImgPreview"};  // the chosen picture, shrunk to fit the pane

 private:
  class FrameTracker;

  void ShowError(const std::exception& error);
  void SetSizeText(const std::string& text);
  void RepaintFrame();

  PictureChooserPorts ports_;
  ui::Form form_;
  std::unique_ptr<FrameTracker> tracker_;
  std::unique_ptr<cMPlayer> player_;
  std::unique_ptr<cCommonDialog> hook_dlg_;
  std::unique_ptr<kt::FrameWindow> frame_window_;
  bool extend_ = false;
  // labSize keeps its middle as it takes its text's size.
  double size_centre_ = 0;
};

}  // namespace kt
