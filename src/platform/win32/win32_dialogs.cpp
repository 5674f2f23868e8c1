#include "platform/win32/win32_dialogs.h"

// windows.h comes first: the other system headers build on it.
#include <windows.h>

#include <cderr.h>
#include <commdlg.h>
#include <olectl.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/win32/dispatch_gate.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kHookProperty[] = L"KorvelTavio.DialogHook";

// What a real hook procedure needs to reach the request's own hook: handed to the dialog in
// the record's custom data and kept on the hook window from WM_INITDIALOG on, so no static
// slot is needed. The hook itself carries the dialog object it reports to; the list of hook
// windows up is the adapter's, for CancelOpenDialogs.
struct HookContext {
  HookProcedure hook;
  std::vector<WindowHandle>* open_dialogs = nullptr;
};

// One real hook procedure per record type: WM_INITDIALOG carries a pointer to the record,
// whose custom data is the context.
template <typename Record>
UINT_PTR CALLBACK HookTrampoline(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* context = static_cast<HookContext*>(GetPropW(window, kHookProperty));
  if (message == WM_INITDIALOG && lparam != 0) {
    context = reinterpret_cast<HookContext*>(reinterpret_cast<Record*>(lparam)->lCustData);
    SetPropW(window, kHookProperty, context);
    if (context != nullptr && context->open_dialogs != nullptr) {
      context->open_dialogs->push_back(reinterpret_cast<WindowHandle>(window));
    }
  }
  if (message == WM_NCDESTROY && context != nullptr && context->open_dialogs != nullptr) {
    std::erase(*context->open_dialogs, reinterpret_cast<WindowHandle>(window));
  }
  if (context == nullptr || !context->hook) {
    return 0;
  }
  HookMessage m;
  m.dialog = reinterpret_cast<WindowHandle>(window);
  m.message = message;
  m.wparam = wparam;
  m.lparam = lparam;
  if (message == WM_NOTIFY && lparam != 0) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    m.notify.from = reinterpret_cast<WindowHandle>(header->hwndFrom);
    m.notify.id_from = header->idFrom;
    m.notify.code = static_cast<std::int32_t>(header->code);
  }
  const std::intptr_t result = context->hook(m);
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kHookProperty);
  }
  return static_cast<UINT_PTR>(result);
}

// `text` in a buffer of exactly `chars` UTF-16 units plus a terminating NUL.
std::wstring WideBuffer(const std::string& text, int chars) {
  std::wstring buffer = Widen(text);
  // For 260 chars and a text of 5 units this gives 261 units, the last 256 of them zero. A count
  // of 0 or less gives a single unit.
  buffer.resize(static_cast<std::size_t>(std::max(chars, 0)) + 1, L'\0');
  return buffer;
}

// Null tells a dialog record that nothing was given, so the system's own caption or folder applies
// and no extension is added. The pointer is good only while the string lives unchanged.
const wchar_t* OrNull(const std::wstring& text) {
  return text.empty() ? nullptr : text.c_str();
}

// Must be the first thing after the dialog call, before another common dialog can replace the
// extended error. A return of 0 with error 0 means the user cancelled; 0 with any other error
// means the dialog failed.
DialogOutcome Outcome(BOOL returned) {
  const std::uint32_t error = returned != FALSE ? 0 : CommDlgExtendedError();
  return {static_cast<std::int32_t>(returned), error};
}

// The device mode a dialog returned, and both handles freed.
bool TakeDevice(HGLOBAL& dev_mode, HGLOBAL& dev_names, DeviceSettings& device) {
  // Stays false when there is no device mode or it cannot be locked; the device settings are then
  // left as they were, but the memory is freed all the same.
  bool found = false;
  if (dev_mode != nullptr) {
    if (const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(dev_mode))) {
      device.orientation = mode->dmOrientation;
      device.paper_size = mode->dmPaperSize;
      device.print_quality = mode->dmPrintQuality;
      device.copies = mode->dmCopies;
      device.collate = mode->dmCollate;
      found = true;
      GlobalUnlock(dev_mode);
    }
    GlobalFree(dev_mode);
    // The handles are references into the caller's record, so clearing them keeps freed memory
    // from being used or freed again.
    dev_mode = nullptr;
  }
  if (dev_names != nullptr) {
    GlobalFree(dev_names);
    dev_names = nullptr;
  }
  return found;
}

// A handle of 0 becomes a null window, which the dialogs take as no owner.
HWND Window(WindowHandle handle) {
  return reinterpret_cast<HWND>(handle);
}

}  // namespace

template <typename Call>
auto Win32Dialogs::InModalLoop(Call call) {
  if (gate_ == nullptr) {
    return call();
  }
  const DispatchGate::ModalLoop modal(*gate_);
  return call();
}

DialogOutcome Win32Dialogs::ShowOpenFile(FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

DialogOutcome Win32Dialogs::ShowSaveFile(FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

DialogOutcome Win32Dialogs::RunFileDialog(FileDialogRequest& request, bool save) {
  const std::wstring filter = Widen(request.filter);
  std::wstring file = WideBuffer(request.file_buffer, request.file_buffer_chars);
  std::wstring title = WideBuffer(request.title_buffer, request.title_buffer_chars);
  const std::wstring initial_dir = Widen(request.initial_dir);
  const std::wstring caption = Widen(request.title);
  const std::wstring default_ext = Widen(request.default_ext);
  HookContext context{request.hook, &open_dialogs_};

  OPENFILENAMEW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = Window(request.owner);
  record.hInstance = reinterpret_cast<HINSTANCE>(request.instance);
  record.lpstrFilter = filter.size() > 2 ? filter.c_str() : nullptr;
  record.nFilterIndex = static_cast<DWORD>(std::max(request.filter_index, 0));
  record.lpstrFile = file.data();
  record.nMaxFile = static_cast<DWORD>(request.file_buffer_chars);
  record.lpstrFileTitle = title.data();
  record.nMaxFileTitle = static_cast<DWORD>(request.title_buffer_chars);
  record.lpstrInitialDir = OrNull(initial_dir);
  record.lpstrTitle = OrNull(caption);
  record.Flags = request.flags;
  record.lpstrDefExt = OrNull(default_ext);
  record.lCustData = reinterpret_cast<LPARAM>(&context);
  if (request.hook != nullptr) {
    record.lpfnHook = HookTrampoline<OPENFILENAMEW>;
  }
  if (request.template_name != 0) {
    record.lpTemplateName = MAKEINTRESOURCEW(request.template_name);
  }
  const BOOL returned =
      InModalLoop([&] { return save ? GetSaveFileNameW(&record) : GetOpenFileNameW(&record); });
  const DialogOutcome outcome = Outcome(returned);
  request.file_buffer =
      Narrow(std::wstring_view(file.data(), static_cast<std::size_t>(request.file_buffer_chars)));
  request.title_buffer =
      Narrow(std::wstring_view(title.data(), static_cast<std::size_t>(request.title_buffer_chars)));
  request.flags = record.Flags;
  request.filter_index = static_cast<std::int32_t>(record.nFilterIndex);
  return outcome;
}

DialogOutcome Win32Dialogs::ShowColorDialog(ColorRequest& request) {
  HookContext context{request.hook, &open_dialogs_};
  COLORREF custom[16];
  std::copy(request.custom_colors.begin(), request.custom_colors.end(), custom);
  CHOOSECOLORW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = Window(request.owner);
  record.rgbResult = request.color;
  record.lpCustColors = custom;
  record.Flags = request.flags;
  record.lCustData = reinterpret_cast<LPARAM>(&context);
  if (request.hook != nullptr) {
    record.lpfnHook = HookTrampoline<CHOOSECOLORW>;
  }
  const DialogOutcome outcome = Outcome(InModalLoop([&] { return ChooseColorW(&record); }));
  std::copy(std::begin(custom), std::end(custom), request.custom_colors.begin());
  request.color = record.rgbResult;
  request.flags = record.Flags;
  return outcome;
}

DialogOutcome Win32Dialogs::ShowFontDialog(FontRequest& request) {
  HookContext context{request.hook, &open_dialogs_};
  LOGFONTW font{};
  font.lfHeight = request.font.height;
  font.lfWeight = request.font.weight;
  font.lfItalic = request.font.italic ? 1 : 0;
  font.lfUnderline = request.font.underline ? 1 : 0;
  font.lfStrikeOut = request.font.strike_out ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  const std::wstring face = Widen(request.font.face_name);
  wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);

  // The default printer's device, for a caller that wants its fonts listed.
  PRINTDLGW printer{};
  printer.lStructSize = sizeof(printer);
  HDC device = reinterpret_cast<HDC>(request.printer_dc);
  if (request.use_default_printer) {
    printer.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (PrintDlgW(&printer) != FALSE) {
      device = printer.hDC;
    }
  }
  CHOOSEFONTW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = Window(request.owner);
  record.hDC = device;
  record.lpLogFont = &font;
  record.Flags = request.flags;
  record.rgbColors = request.color;
  record.lCustData = reinterpret_cast<LPARAM>(&context);
  record.nSizeMin = request.min_size;
  record.nSizeMax = request.max_size;
  if (request.hook != nullptr) {
    record.lpfnHook = HookTrampoline<CHOOSEFONTW>;
  }
  const DialogOutcome outcome = Outcome(InModalLoop([&] { return ChooseFontW(&record); }));
  if (printer.hDC != nullptr) {
    DeleteDC(printer.hDC);
  }
  DeviceSettings unused;
  TakeDevice(printer.hDevMode, printer.hDevNames, unused);
  if (outcome.api_return != 0) {
    request.font.height = font.lfHeight;
    request.font.weight = font.lfWeight;
    request.font.italic = font.lfItalic != 0;
    request.font.underline = font.lfUnderline != 0;
    request.font.strike_out = font.lfStrikeOut != 0;
    request.font.face_name = Narrow(font.lfFaceName);
    request.point_size_tenths = record.iPointSize;
    request.color = record.rgbColors;
    request.font_type = record.nFontType;
    request.flags = record.Flags;
  }
  return outcome;
}

DialogOutcome Win32Dialogs::ShowPrintDialog(PrintRequest& request) {
  HookContext context{request.hook != nullptr ? request.hook : request.setup_hook, &open_dialogs_};
  PRINTDLGW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = Window(request.owner);
  record.Flags = request.flags;
  record.nFromPage = request.from_page;
  record.nToPage = request.to_page;
  record.nMinPage = request.min_page;
  record.nMaxPage = request.max_page;
  record.nCopies = request.copies;
  record.lCustData = reinterpret_cast<LPARAM>(&context);
  if (request.hook != nullptr) {
    record.lpfnPrintHook = HookTrampoline<PRINTDLGW>;
  }
  if (request.setup_hook != nullptr) {
    record.lpfnSetupHook = HookTrampoline<PRINTDLGW>;
  }
  const DialogOutcome outcome = Outcome(InModalLoop([&] { return PrintDlgW(&record); }));
  request.flags = record.Flags;
  request.from_page = record.nFromPage;
  request.to_page = record.nToPage;
  request.copies = record.nCopies;
  request.hdc = reinterpret_cast<std::intptr_t>(record.hDC);
  request.has_device = TakeDevice(record.hDevMode, record.hDevNames, request.device);
  return outcome;
}

DialogOutcome Win32Dialogs::ShowPageSetupDialog(PageSetupRequest& request) {
  HookContext context{request.hook, &open_dialogs_};
  PAGESETUPDLGW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = Window(request.owner);
  record.Flags = request.flags;
  record.rtMargin = {request.margins.left, request.margins.top, request.margins.right,
                     request.margins.bottom};
  record.rtMinMargin = {request.min_margins.left, request.min_margins.top,
                        request.min_margins.right, request.min_margins.bottom};
  record.lCustData = reinterpret_cast<LPARAM>(&context);
  if (request.hook != nullptr) {
    record.lpfnPageSetupHook = reinterpret_cast<LPPAGESETUPHOOK>(HookTrampoline<PAGESETUPDLGW>);
  }
  const DialogOutcome outcome = Outcome(InModalLoop([&] { return PageSetupDlgW(&record); }));
  request.margins = {record.rtMargin.left, record.rtMargin.top, record.rtMargin.right,
                     record.rtMargin.bottom};
  request.has_device = TakeDevice(record.hDevMode, record.hDevNames, request.device);
  return outcome;
}

void Win32Dialogs::CancelOpenDialogs() {
  // Posted, not sent: the timer that starts a rest runs inside the dialog's own modal loop,
  // which closes the dialog once the timer has returned. An Explorer-style dialog's hook
  // window is a child of the dialog, which takes the command.
  std::erase_if(open_dialogs_, [](WindowHandle window) { return !IsWindow(Window(window)); });
  for (auto it = open_dialogs_.rbegin(); it != open_dialogs_.rend(); ++it) {
    HWND hook_window = Window(*it);
    const bool child = (GetWindowLongPtrW(hook_window, GWL_STYLE) & WS_CHILD) != 0;
    HWND dialog = child ? GetParent(hook_window) : hook_window;
    if (dialog != nullptr) {
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  }
}

std::optional<std::string> Win32Dialogs::FileTitleOf(std::string_view path, int buffer_chars) {
  std::wstring buffer(static_cast<std::size_t>(std::max(buffer_chars, 1)), L'\0');
  const std::wstring wide = Widen(path);
  // Zero is success here. A negative value means an invalid name and a positive one the buffer
  // size needed; both give nullopt.
  if (GetFileTitleW(wide.c_str(), buffer.data(), static_cast<WORD>(buffer.size())) != 0) {
    return std::nullopt;
  }
  // The whole buffer is converted, so the title is followed by NULs up to the buffer's size.
  return Narrow(buffer);
}

std::uint32_t Win32Dialogs::SystemColor(int index) {
  return GetSysColor(index);
}

std::optional<std::uint32_t> Win32Dialogs::TranslateColor(std::uint32_t ole_color) {
  COLORREF color = 0;
  // An OLE colour is either a plain colour or a system colour index with the high bit set:
  // 0x80000005 gives the current COLOR_WINDOW colour. Other forms can fail and give nullopt.
  if (OleTranslateColor(ole_color, nullptr, &color) != S_OK) {
    return std::nullopt;
  }
  return color;
}

int Win32Dialogs::VerticalDpi() {
  HDC screen = GetDC(nullptr);
  // 96 stands in when there is no screen context, and again below if the reported value is not
  // positive.
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : 96;
}

// Returns 0 when the file cannot be loaded. Any other value must go to CloseModule exactly as it
// is, because the system marks such data handles in their low bits.
std::intptr_t Win32Dialogs::OpenModule(std::string_view file) {
  const std::wstring wide = Widen(file);
  // Only its dialog templates are wanted: load it as resources, running none of its code.
  return reinterpret_cast<std::intptr_t>(LoadLibraryExW(
      wide.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

void Win32Dialogs::CloseModule(std::intptr_t module) {
  FreeLibrary(reinterpret_cast<HMODULE>(module));
}

std::string Win32Dialogs::ErrorText(std::uint32_t code, int buffer_chars) {
  std::wstring buffer(static_cast<std::size_t>(std::max(buffer_chars, 1)), L'\0');
  const DWORD written =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
  return Narrow(std::wstring_view(buffer.data(), written));
}

std::uint32_t Win32Dialogs::ShowHelpFile(WindowHandle owner,
                                         std::string_view file,
                                         std::uint32_t command,
                                         std::uintptr_t data) {
  const std::wstring wide = Widen(file);
  // Cleared first, so that an error left by an earlier call is not reported as the help engine's.
  SetLastError(0);
  if (WinHelpW(Window(owner), wide.c_str(), command, data) != FALSE) {
    return 0;
  }
  const DWORD error = GetLastError();
  // A failure must raise even when the help engine set no error code.
  return error != 0 ? error : ERROR_FILE_NOT_FOUND;
}

std::string Win32Dialogs::ExecutableBaseName() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length);
  // Without a separator the search gives npos, and npos + 1 is 0, which keeps the whole name.
  name = name.substr(name.find_last_of(L"\\/") + 1);
  // Only the last extension goes: My.Tool.exe becomes My.Tool. A name whose only dot comes first
  // is kept whole.
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) {
    name.erase(dot);
  }
  return Narrow(name);
}

WindowHandle Win32Dialogs::ParentOf(WindowHandle window) {
  // For a popup window GetParent gives the owner instead of a parent; the result is 0 when there
  // is neither.
  return reinterpret_cast<WindowHandle>(GetParent(Window(window)));
}

std::optional<DialogRect> Win32Dialogs::WindowRectOf(WindowHandle window) {
  RECT rect{};
  // In screen coordinates. A handle of 0 or of a window already destroyed gives nullopt.
  if (window == 0 || !IsWindow(Window(window)) || !GetWindowRect(Window(window), &rect)) {
    return std::nullopt;
  }
  return DialogRect{rect.left, rect.top, rect.right, rect.bottom};
}

std::optional<DialogRect> Win32Dialogs::ClientRectOf(WindowHandle window) {
  RECT rect{};
  // In the window's own client coordinates, so left and top are 0, and right and bottom are the
  // width and height.
  if (window == 0 || !IsWindow(Window(window)) || !GetClientRect(Window(window), &rect)) {
    return std::nullopt;
  }
  return DialogRect{rect.left, rect.top, rect.right, rect.bottom};
}

void Win32Dialogs::MoveWindowTo(WindowHandle window,
                                std::int32_t x,
                                std::int32_t y,
                                std::int32_t width,
                                std::int32_t height,
                                Repaint repaint) {
  MoveWindow(Window(window), x, y, width, height, repaint == Repaint::kYes ? TRUE : FALSE);
}

void Win32Dialogs::SetParentWindow(WindowHandle child, WindowHandle parent) {
  // A parent of 0 makes the desktop the new parent.
  SetParent(Window(child), Window(parent));
}

void Win32Dialogs::SetWindowPosition(WindowHandle window,
                                     std::int32_t x,
                                     std::int32_t y,
                                     std::uint32_t flags) {
  // Size and order are passed as zero and null, so the flags must contain SWP_NOSIZE to keep the
  // window's size and SWP_NOZORDER to keep its place in the stack.
  SetWindowPos(Window(window), nullptr, x, y, 0, 0, flags);
}

std::optional<DialogRect> Win32Dialogs::WorkArea() {
  RECT area{};
  // Covers the primary monitor only, without the task bar.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    return std::nullopt;
  }
  return DialogRect{area.left, area.top, area.right, area.bottom};
}

PixelSize Win32Dialogs::ScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<DialogMonitor> Win32Dialogs::MonitorAt(const DialogRect& rect) {
  const RECT wanted{rect.left, rect.top, rect.right, rect.bottom};
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  HMONITOR monitor = MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
    return std::nullopt;
  }
  const RECT& whole = info.rcMonitor;
  const RECT& work = info.rcWork;
  return DialogMonitor{{whole.left, whole.top, whole.right, whole.bottom},
                       {work.left, work.top, work.right, work.bottom}};
}

void Win32Dialogs::SetMessageResult(WindowHandle dialog, std::intptr_t result) {
  // The dialog reads this value only when the hook procedure then returns nonzero for the same
  // message.
  SetWindowLongPtrW(Window(dialog), DWLP_MSGRESULT, result);
}

std::string Win32Dialogs::SelectedFilePath(WindowHandle dialog, int buffer_chars) {
  std::wstring buffer(static_cast<std::size_t>(std::max(buffer_chars, 0)), L'\0');
  // The message is for the file dialog itself, which is the parent of the window that an
  // Explorer-style hook receives.
  SendMessageW(Window(dialog), CDM_GETFILEPATH, static_cast<WPARAM>(buffer.size()),
               reinterpret_cast<LPARAM>(buffer.data()));
  // Converted at full buffer size, so NULs follow the path.
  return Narrow(buffer);
}

}  // namespace kt::win32
