#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_api.h"
#include "platform/dialog_window_api.h"

namespace kt::win32 {

class DispatchGate;

// The Windows common dialogs (GetOpenFileNameW, GetSaveFileNameW, ChooseColorW, ChooseFontW,
// PrintDlgW, PageSetupDlgW) with real hook procedures that carry each message to the hook
// procedure of the request, and the window operations on a dialog that is up. Text goes
// through the wide-character calls, so no name is lost to the code page.
//
// A rest's start cancels the hooked dialogs that are up (the picture chooser is one); an
// unhooked dialog has no window the adapter knows of and stays until the user closes it.
//
// Modules for dialog templates are loaded as resource files only: no code of theirs runs.
// The help engine (WinHelp) is absent on current Windows; its failure comes back as the
// system's error code.
class Win32Dialogs : public DialogApi, public DialogWindowApi {
 public:
  // With `gate`, the program's handlers and timers run inside each dialog's modal loop.
  explicit Win32Dialogs(DispatchGate* gate = nullptr) : gate_(gate) {}
  Win32Dialogs(const Win32Dialogs&) = delete;
  Win32Dialogs& operator=(const Win32Dialogs&) = delete;
  ~Win32Dialogs() override = default;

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
  std::optional<DialogMonitor> MonitorAt(const DialogRect& rect) override;
  void SetMessageResult(WindowHandle dialog, std::intptr_t result) override;
  std::string SelectedFilePath(WindowHandle dialog, int buffer_chars) override;

 private:
  DialogOutcome RunFileDialog(FileDialogRequest& request, bool save);
  // Runs a dialog call as a modal loop of the gate's.
  template <typename Call>
  auto InModalLoop(Call call);

  DispatchGate* gate_;

  // The hook windows of the dialogs up, the outermost first.
  std::vector<WindowHandle> open_dialogs_;
};

}  // namespace kt::win32
