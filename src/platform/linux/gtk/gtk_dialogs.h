#pragma once

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_api.h"
#include "platform/dialog_window_api.h"

namespace kt::gtk {

// The common dialogs on Linux, as GTK 3 dialogs that take the same settings and give the
// same results: GtkFileChooserDialog for open and save, GtkColorChooserDialog,
// GtkFontChooserDialog, GtkPrintUnixDialog and GtkPageSetupUnixDialog. A hooked dialog's
// signals become the hook messages of the Windows dialogs (272 when it initialises, 78 with
// -601 once it is shown, -602 selection, -603 folder, -606 OK, -607 type, 273 for its
// buttons, 2 when it is destroyed). GTK is initialised on first need; every dialog is modal,
// transient for the X window that owns it and kept above it.
//
// Window handles that this adapter hands out are its own widgets (a dialog, the inner box
// that stands for a file dialog's hook window, a preview area); any other handle is taken as
// an X window id.
//
// Not available here: dialog templates (flag 64 is ignored), the share-violation and help
// notifications, underline, strike-out and colour in the font dialog (they come back as
// they went in). The preview area sits where the file chooser puts its preview, on the
// right; its size is honoured, its exact offset is the chooser's layout.
class GtkDialogs : public DialogApi, public DialogWindowApi {
 public:
  GtkDialogs();
  GtkDialogs(const GtkDialogs&) = delete;
  GtkDialogs& operator=(const GtkDialogs&) = delete;
  ~GtkDialogs() override;

  // False when there is no display to show dialogs on.
  static bool EnsureGtk();

  // Makes `widget` a handle this adapter answers for, until the widget is destroyed.
  void Adopt(GtkWidget* widget);
  // The widget behind a handle, or nullptr when the handle is not one of ours.
  GtkWidget* WidgetOf(WindowHandle handle) const;

  DialogOutcome ShowOpenFile(FileDialogRequest& request) override;
  DialogOutcome ShowSaveFile(FileDialogRequest& request) override;
  DialogOutcome ShowColorDialog(ColorRequest& request) override;
  DialogOutcome ShowFontDialog(FontRequest& request) override;
  DialogOutcome ShowPrintDialog(PrintRequest& request) override;
  DialogOutcome ShowPageSetupDialog(PageSetupRequest& request) override;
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

  WindowHandle ParentOf(WindowHandle window) override;
  std::optional<DialogRect> WindowRectOf(WindowHandle window) override;
  std::optional<DialogRect> ClientRectOf(WindowHandle window) override;
  void MoveWindowTo(WindowHandle window,
                    std::int32_t x,
                    std::int32_t y,
                    std::int32_t width,
                    std::int32_t height,
                    Repaint repaint) override;
  void SetParentWindow(WindowHandle child, WindowHandle parent) override;
  void SetWindowPosition(WindowHandle window,
                         std::int32_t x,
                         std::int32_t y,
                         std::uint32_t flags) override;
  std::optional<DialogRect> WorkArea() override;
  PixelSize ScreenSize() override;
  void SetMessageResult(WindowHandle dialog, std::intptr_t result) override;
  std::string SelectedFilePath(WindowHandle dialog, int buffer_chars) override;

  // What the hook last set as the message result of `dialog`.
  std::intptr_t MessageResultOf(WindowHandle dialog) const;

  // One file dialog while it is up; its signal handlers reach it.
  struct FileDialogRun;

 private:
  DialogOutcome RunFileDialog(FileDialogRequest& request, bool save);
  static void OnWidgetDestroyed(GtkWidget* widget, void* self);

  std::set<GtkWidget*> widgets_;
  // Preview areas and the file chooser each one is shown in.
  std::map<GtkWidget*, GtkWidget*> previews_;
  std::map<WindowHandle, std::intptr_t> message_results_;
  // Print jobs whose surfaces were handed out as device contexts.
  std::vector<GtkPrintJob*> print_jobs_;
};

}  // namespace kt::gtk
