#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_api.h"
#include "platform/linux/gtk/gtk_print_dialog.h"

namespace kt::gtk {

class GtkDialogWindows;

// The common dialogs on Linux, as GTK 3 dialogs that take the same settings and give the
// same results, each kind in a file of its own: the file dialogs (gtk_file_dialog), colour
// (gtk_color_dialog), font (gtk_font_dialog), print and page setup (gtk_print_dialog). A
// hooked dialog's signals become the hook messages of the Windows dialogs (272 when it
// initialises, 78 with -601 once it is shown, -602 selection, -603 folder, -606 OK, -607
// type, 273 for its buttons, 2 when it is destroyed). GTK is initialised on first need;
// every dialog is modal, transient for the X window that owns it and kept above it, and its
// widgets are handles of `windows`.
//
// The small services around the dialogs are here: the help file opens in the desktop's
// default handler (there is no help engine), modules are shared objects, error texts are
// the C library's.
class GtkDialogs : public DialogApi {
 public:
  explicit GtkDialogs(GtkDialogWindows& windows) : windows_(windows), printing_(windows) {}
  GtkDialogs(const GtkDialogs&) = delete;
  GtkDialogs& operator=(const GtkDialogs&) = delete;
  ~GtkDialogs() override = default;

  DialogOutcome ShowOpenFile(FileDialogRequest& request) override;
  DialogOutcome ShowSaveFile(FileDialogRequest& request) override;
  DialogOutcome ShowColorDialog(ColorRequest& request) override;
  DialogOutcome ShowFontDialog(FontRequest& request) override;
  DialogOutcome ShowPrintDialog(PrintRequest& request) override;
  DialogOutcome ShowPageSetupDialog(PageSetupRequest& request) override;
  void CancelOpenDialogs() override;
  std::optional<std::string> FileTitleOf(std::string_view path, int buffer_chars) override;
  std::uint32_t SystemColor(int index) override;
  std::optional<std::uint32_t> TranslateColor(std::uint32_t ole_color) override;
  int VerticalDpi() override;
  std::intptr_t OpenModule(std::string_view file) override;
  void CloseModule(std::intptr_t module) override;
  std::string ErrorText(std::uint32_t code, int buffer_chars) override;
  std::uint32_t ShowHelpFile(WindowHandle owner,
                             std::string_view file,
                             std::uint32_t command,
                             std::uintptr_t data) override;
  std::string ExecutableBaseName() override;

 private:
  GtkDialogWindows& windows_;
  PrintDialogs printing_;
};

}  // namespace kt::gtk
