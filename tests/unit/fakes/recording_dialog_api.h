#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_api.h"
#include "platform/dialog_window_api.h"
#include "platform/global_memory_api.h"

namespace kt::testing {

// A recording fake of the dialog, dialog-window and memory ports. Each Show call is copied
// into its log and then handed to the test's script, which plays the user: it may call the
// request's hook, edit the request as the dialog would, and returns the outcome. Without a
// script a dialog is cancelled. Windows are a small model of parents and rectangles.
class RecordingDialogApi : public DialogApi, public DialogWindowApi, public GlobalMemoryApi {
 public:
  struct Window {
    WindowHandle parent = 0;
    DialogRect rect;    // Screen pixels.
    DialogRect client;  // Client pixels; left and top 0.
  };

  std::function<DialogOutcome(FileDialogRequest&)> open_script;
  std::function<DialogOutcome(FileDialogRequest&)> save_script;
  std::function<DialogOutcome(ColorRequest&)> color_script;
  std::function<DialogOutcome(FontRequest&)> font_script;
  std::function<DialogOutcome(PrintRequest&)> print_script;
  std::function<DialogOutcome(PageSetupRequest&)> page_setup_script;

  std::vector<FileDialogRequest> open_requests;
  std::vector<FileDialogRequest> save_requests;
  std::vector<ColorRequest> color_requests;
  std::vector<FontRequest> font_requests;
  std::vector<PrintRequest> print_requests;
  std::vector<PageSetupRequest> page_setup_requests;

  // CancelOpenDialogs calls, and those that came while a script ran (a dialog was up): such
  // a Show call ends as a cancel, its request as it came in, whatever its script did.
  int cancel_calls = 0;
  int cancelled_while_open = 0;

  struct HelpCall {
    WindowHandle owner;
    std::string file;
    std::uint32_t command;
    std::vector<unsigned char> data;  // The block the data address pointed at, if any.
  };
  std::vector<HelpCall> help_calls;
  std::uint32_t help_error = 0;
  std::size_t help_data_size = 0;  // How many bytes to copy from the data address.

  std::map<std::uint32_t, std::uint32_t> translated_colors;  // Absent: translation fails.
  std::optional<std::string> file_title;
  int dpi = 96;
  std::map<std::string, std::intptr_t> modules;
  std::vector<std::intptr_t> closed_modules;

  std::map<WindowHandle, Window> windows;
  std::optional<DialogRect> work_area;
  PixelSize screen{1024, 768};
  // The monitors MonitorAt chooses from; empty: one monitor the size of `screen`, whose work
  // area is `work_area` when set.
  std::vector<DialogMonitor> monitors;
  std::vector<std::string> window_calls;  // "move 5 10,20 300x200 norepaint", ...
  std::map<WindowHandle, std::intptr_t> message_results;
  std::string selected_path_buffer;  // What the dialog writes into the path buffer.
  std::vector<WindowHandle> selected_path_asked_of;

  struct Block {
    std::vector<unsigned char> bytes;
    std::uint32_t flags = 0;
    int locks = 0;
  };
  std::map<std::intptr_t, Block> blocks;
  std::vector<std::intptr_t> freed;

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
  int VerticalDpi() override { return dpi; }
  std::intptr_t OpenModule(std::string_view file) override;
  void CloseModule(std::intptr_t module) override;
  std::string ErrorText(std::uint32_t code, int buffer_chars) override;
  std::uint32_t ShowHelpFile(WindowHandle owner,
                             std::string_view file,
                             std::uint32_t command,
                             std::uintptr_t data) override;
  std::string ExecutableBaseName() override { return "KorvelTavio"; }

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
  std::optional<DialogRect> WorkArea() override { return work_area; }
  PixelSize ScreenSize() override { return screen; }
  std::optional<DialogMonitor> MonitorAt(const DialogRect& rect) override;
  void SetMessageResult(WindowHandle dialog, std::intptr_t result) override;
  std::string SelectedFilePath(WindowHandle dialog, int buffer_chars) override;

  std::intptr_t Allocate(std::size_t size, std::uint32_t flags) override;
  void* Lock(std::intptr_t handle) override;
  void Unlock(std::intptr_t handle) override;
  bool Free(std::intptr_t handle) override;
  std::size_t SizeOf(std::intptr_t handle) override;

 private:
  template <typename Request>
  DialogOutcome Run(const std::function<DialogOutcome(Request&)>& script,
                    std::vector<Request>& log,
                    Request& request);

  int open_dialogs_ = 0;
  std::intptr_t next_block_ = 0x1000;
};

}  // namespace kt::testing
