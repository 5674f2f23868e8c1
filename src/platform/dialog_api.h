#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kt {

// A window of the platform: an HWND on Windows; on Linux a widget that the dialog adapter
// handed out (a dialog, its inner box, a preview area) or an X window id. 0 is no window.
using WindowHandle = std::intptr_t;

// The part of a notification message (78) that a hook reads: sender, sender id and code.
struct NotifyHeader {
  WindowHandle from = 0;
  std::uintptr_t id_from = 0;
  std::int32_t code = 0;
};

// One message that a hooked dialog hands to its hook procedure.
struct HookMessage {
  WindowHandle dialog = 0;
  std::uint32_t message = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  NotifyHeader notify;  // Filled only for message 78.
};

// A hook procedure as the neutral side offers it: a callable that carries the dialog object it
// reports to, so that nothing outside the request has to remember who is showing a dialog.
// The adapter calls it on the user-interface thread while the dialog call that installed it
// is running; an empty one means the dialog is not hooked.
using HookProcedure = std::function<std::intptr_t(const HookMessage& message)>;

inline constexpr std::uint32_t kWmDestroy = 2;
inline constexpr std::uint32_t kWmNotify = 78;
inline constexpr std::uint32_t kWmInitDialog = 272;
inline constexpr std::uint32_t kWmCommand = 273;

inline constexpr std::int32_t kCdnInitDone = -601;
inline constexpr std::int32_t kCdnSelChange = -602;
inline constexpr std::int32_t kCdnFolderChange = -603;
inline constexpr std::int32_t kCdnShareViolation = -604;
inline constexpr std::int32_t kCdnHelp = -605;
inline constexpr std::int32_t kCdnFileOk = -606;
inline constexpr std::int32_t kCdnTypeChange = -607;

// What a dialog call gave back: its raw return value (1 accepted, 0 cancelled or failed) and
// the common dialogs' extended error code read right after it (0 when there was none).
struct DialogOutcome {
  std::int32_t api_return = 0;
  std::uint32_t extended_error = 0;
};

// The open- and save-file request. Text is UTF-8 and may hold NUL characters; buffer sizes
// are counted in UTF-16 units, as the system counts them.
struct FileDialogRequest {
  WindowHandle owner = 0;
  std::uint32_t flags = 0;        // In, and the flags the dialog hands back.
  std::string filter;             // Description, NUL, pattern, NUL, ..., and one more NUL.
  std::int32_t filter_index = 0;  // 1-based; in, and the index the user ended on.
  std::string file_buffer;        // Initial name padded with NULs; the result.
  std::int32_t file_buffer_chars = 0;
  std::string title_buffer;  // Initial title padded with NULs; the chosen name.
  std::int32_t title_buffer_chars = 0;
  std::string initial_dir;
  std::string title;
  std::string default_ext;
  HookProcedure hook;
  std::intptr_t instance = 0;       // Module of a dialog template, with flag 64.
  std::intptr_t template_name = 0;  // Resource id of that template.
};

struct ColorRequest {
  WindowHandle owner = 0;
  std::uint32_t flags = 0;
  std::uint32_t color = 0;  // 0x00BBGGRR; in, and the chosen colour.
  std::array<std::uint32_t, 16> custom_colors{};
  HookProcedure hook;
};

// The logical font of the font dialog, in the system's units (height in device pixels,
// negative for a character height; weight 400 regular, 700 bold).
struct LogicalFont {
  std::int32_t height = 0;
  std::int32_t weight = 0;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::string face_name;
};

struct FontRequest {
  WindowHandle owner = 0;
  std::uint32_t flags = 0;
  std::intptr_t printer_dc = 0;        // Device to list fonts for; 0 for none.
  bool use_default_printer = false;    // The adapter opens the default printer's device.
  LogicalFont font;                    // In and out.
  std::int32_t point_size_tenths = 0;  // Out.
  std::uint32_t color = 0;             // In and out.
  std::int32_t min_size = 0;
  std::int32_t max_size = 0;
  std::uint32_t font_type = 0;  // Out; 256 bold.
  HookProcedure hook;
};

// What the print and page-setup dialogs leave in the device mode.
struct DeviceSettings {
  std::int16_t orientation = 0;  // 1 portrait, 2 landscape.
  std::int16_t paper_size = 0;   // 9 A4, 1 Letter, ...
  std::int16_t print_quality = 0;
  std::int16_t copies = 0;
  std::int16_t collate = 0;  // 1 collated.
};

struct PrintRequest {
  WindowHandle owner = 0;
  std::uint32_t flags = 0;  // In and out.
  std::uint16_t from_page = 0;
  std::uint16_t to_page = 0;
  std::uint16_t min_page = 0;
  std::uint16_t max_page = 0;
  std::uint16_t copies = 0;  // In and out.
  std::intptr_t hdc = 0;     // Out: the device context of the chosen printer.
  DeviceSettings device;     // Out.
  bool has_device = false;   // Out: the dialog returned a device mode.
  HookProcedure hook;
  HookProcedure setup_hook;
};

struct Margins {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

struct PageSetupRequest {
  WindowHandle owner = 0;
  std::uint32_t flags = 0;
  Margins margins;      // In and out, in the units the flags name.
  Margins min_margins;  // In.
  DeviceSettings device;
  bool has_device = false;
  HookProcedure hook;
};

// The common dialogs and the small system services around them. All calls come from the
// dialog objects on the user-interface thread; the Show calls are modal and return when the
// dialog has closed.
class DialogApi {
 public:
  virtual ~DialogApi() = default;
  // ShowOpen and the open-file functions, once per dialog.
  virtual DialogOutcome ShowOpenFile(FileDialogRequest& request) = 0;
  // ShowSave and the save-file functions, once per dialog.
  virtual DialogOutcome ShowSaveFile(FileDialogRequest& request) = 0;
  // ShowColor, once per dialog.
  virtual DialogOutcome ShowColorDialog(ColorRequest& request) = 0;
  // ShowFont, once per dialog.
  virtual DialogOutcome ShowFontDialog(FontRequest& request) = 0;
  // ShowPrinter, once per dialog.
  virtual DialogOutcome ShowPrintDialog(PrintRequest& request) = 0;
  // The page-setup functions, once per dialog.
  virtual DialogOutcome ShowPageSetupDialog(PageSetupRequest& request) = 0;
  // The panel as it closes (at a rest's start), from inside a Show call's modal loop or with
  // none running: every dialog that is up closes as its Cancel button closes it, once this
  // call has returned to the loop, and its Show call returns 0 with no extended error and
  // nothing chosen. Nothing happens when no dialog is up.
  virtual void CancelOpenDialogs() = 0;
  // cdGetFileTitle, once per call: the name the shell shows for a file, into a buffer of
  // `buffer_chars` UTF-16 units; nothing when the system reports an error.
  virtual std::optional<std::string> FileTitleOf(std::string_view path, int buffer_chars) = 0;
  // First use of the custom colours, 16 calls: system colour `index` as 0x00BBGGRR.
  virtual std::uint32_t SystemColor(int index) = 0;
  // ShowColor, once: an OLE colour (system colour codes included) as plain 0x00BBGGRR.
  virtual std::optional<std::uint32_t> TranslateColor(std::uint32_t ole_color) = 0;
  // The font functions, once per call: vertical dots per inch of the screen.
  virtual int VerticalDpi() = 0;
  // cdLoadLibrary, rarely: loads a module from a file; 0 when that fails.
  virtual std::intptr_t OpenModule(std::string_view file) = 0;
  // cdFreeLibrary, rarely: frees a module OpenModule gave.
  virtual void CloseModule(std::intptr_t module) = 0;
  // ApiErrorText, on a failed help call: the system's message text of `code`, read into a
  // buffer of `buffer_chars` UTF-16 units; "" when the system has none.
  virtual std::string ErrorText(std::uint32_t code, int buffer_chars) = 0;
  // ShowHelp and SetHelpPosition, once per call: hands `command` and `data` to the help
  // engine for `file`; 0 when it succeeded, else the system's error code of that call.
  virtual std::uint32_t ShowHelpFile(WindowHandle owner,
                                     std::string_view file,
                                     std::uint32_t command,
                                     std::uintptr_t data) = 0;
  // Errors of the dialog objects, once per error: the program file's name without folder
  // and extension.
  virtual std::string ExecutableBaseName() = 0;
};

}  // namespace kt
