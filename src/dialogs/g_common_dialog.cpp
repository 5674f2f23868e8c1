#include "dialogs/g_common_dialog.h"

#include <cmath>
#include <exception>

#include "dialogs/dialog_error.h"
#include "dialogs/dialog_event_sink.h"
#include "dialogs/dialog_text.h"
#include "dialogs/m_dialog_hook.h"
#include "platform/printer_object.h"

namespace kt {

namespace {

// Open- and save-file flags.
constexpr std::uint32_t kOfnReadOnly = 1;
constexpr std::uint32_t kOfnOverwritePrompt = 2;
constexpr std::uint32_t kOfnHideReadOnly = 4;
constexpr std::uint32_t kOfnEnableTemplate = 64;
constexpr std::uint32_t kOfnAllowMultiSelect = 512;
constexpr std::uint32_t kOfnFileMustExist = 4096;
constexpr std::uint32_t kOfnExplorer = 524288;
constexpr std::uint32_t kOfnExplorerHook = 524320;  // Explorer style plus hook.

// Colour flags.
constexpr std::uint32_t kCcRgbInit = 1;
constexpr std::uint32_t kCcFullOpen = 2;
constexpr std::uint32_t kCcPreventFullOpen = 4;
constexpr std::uint32_t kCcEnableHook = 16;
constexpr std::uint32_t kCcEnableTemplate = 32;
constexpr std::uint32_t kCcSolidColor = 128;
constexpr std::uint32_t kCcAnyColor = 256;

// Font flags.
constexpr std::uint32_t kCfScreenFonts = 1;
constexpr std::uint32_t kCfPrinterFonts = 2;
constexpr std::uint32_t kCfEnableHook = 8;
constexpr std::uint32_t kCfEnableTemplate = 16;
constexpr std::uint32_t kCfInitToLogFontStruct = 64;
constexpr std::uint32_t kCfEffects = 256;
constexpr std::uint32_t kCfApply = 512;
constexpr std::uint32_t kCfLimitSize = 8192;
constexpr std::uint32_t kBoldFontType = 256;

// Print flags.
constexpr std::uint32_t kPdSelection = 1;
constexpr std::uint32_t kPdPageNums = 2;
constexpr std::uint32_t kPdNoSelection = 4;
constexpr std::uint32_t kPdNoPageNums = 8;
constexpr std::uint32_t kPdCollate = 16;
constexpr std::uint32_t kPdPrintToFile = 32;
constexpr std::uint32_t kPdPrintSetup = 64;
constexpr std::uint32_t kPdNoWarning = 128;
constexpr std::uint32_t kPdReturnDc = 256;
constexpr std::uint32_t kPdEnablePrintHook = 4096;
constexpr std::uint32_t kPdEnableSetupHook = 8192;
constexpr std::uint32_t kPdEnablePrintTemplate = 16384;
constexpr std::uint32_t kPdEnableSetupTemplate = 32768;
constexpr std::uint32_t kPdUseDevModeCopies = 262144;
constexpr std::uint32_t kPdDisablePrintToFile = 524288;
constexpr std::uint32_t kPdHidePrintToFile = 1048576;

// Page-setup flags.
constexpr std::uint32_t kPsdInThousandthsOfInches = 4;
constexpr std::uint32_t kPsdInHundredthsOfMillimeters = 8;
constexpr std::uint32_t kPsdDisableMargins = 16;
constexpr std::uint32_t kPsdDisablePrinter = 32;
constexpr std::uint32_t kPsdDisableOrientation = 256;
constexpr std::uint32_t kPsdDisablePaper = 512;
constexpr std::uint32_t kPsdEnablePageSetupHook = 8192;

constexpr std::size_t kSingleBufferChars = 260;
constexpr std::size_t kMultiBufferChars = 8192;
constexpr WindowHandle kNoOwner = -1;

WindowHandle OwnerOrNone(WindowHandle owner) {
  return owner == kNoOwner ? 0 : owner;
}

// What the open and the save dialog set alike: where it opens, its texts, the hook, a
// template, the filter and the name buffers of `chars` characters. False when a name does
// not fit its buffer.
bool FillFileRequest(FileDialogRequest& request,
                     const std::string& file_name,
                     const std::string& file_title,
                     std::string_view filter,
                     std::int32_t filter_index,
                     std::string_view init_dir,
                     std::string_view dlg_title,
                     std::string_view default_ext,
                     WindowHandle owner,
                     std::uint32_t flags,
                     bool hook,
                     std::intptr_t instance,
                     std::intptr_t template_name,
                     std::size_t chars) {
  request.owner = OwnerOrNone(owner);
  request.initial_dir = init_dir;
  request.title = dlg_title;
  request.default_ext = default_ext;
  if (hook) {
    request.hook = mDialogHook::FileDialogHookProc;
    request.flags |= kOfnExplorerHook;
  }
  if ((flags & kOfnEnableTemplate) != 0 && instance > 0) {
    request.instance = instance;
    request.flags |= kOfnEnableTemplate;
    request.template_name = template_name;
  }
  request.filter = ConvertFilter(filter);
  request.filter_index = filter_index;
  if (!PadWithNuls(file_name, chars, request.file_buffer) ||
      !PadWithNuls(file_title, chars, request.title_buffer)) {
    return false;
  }
  request.file_buffer_chars = static_cast<std::int32_t>(chars);
  request.title_buffer_chars = static_cast<std::int32_t>(chars);
  return true;
}

// A cancelled or failed file dialog empties its results; the filter index it leaves differs
// between the open (-1) and the save dialog (0).
void ClearFileResults(std::string& file_name,
                      std::string& file_title,
                      std::string& filter,
                      std::int32_t& filter_index,
                      std::uint32_t& flags,
                      std::int32_t cancelled_filter_index) {
  file_name.clear();
  file_title.clear();
  flags = 0;
  filter_index = cancelled_filter_index;
  filter.clear();
}

}  // namespace

// Fills the hook owner slot and the event sink for one dialog call and empties both when
// the call returns, however it returns.
class GCommonDialog::HookScope {
 public:
  HookScope(GCommonDialog& dialog, bool hook, DialogEventSink* sink) : dialog_(dialog) {
    if (hook) {
      mDialogHook::SetHookOwner(&dialog);
      dialog.event_sink_ = sink;
      active_ = true;
    }
  }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;
  ~HookScope() {
    if (active_) {
      dialog_.event_sink_ = nullptr;
      mDialogHook::ClearHookOwner();
    }
  }

 private:
  GCommonDialog& dialog_;
  bool active_ = false;
};

GCommonDialog::GCommonDialog(DialogApi& dialogs, DialogWindowApi& windows)
    : dialogs_(dialogs), windows_(windows) {}

GCommonDialog::~GCommonDialog() {
  if (mDialogHook::GetHookOwner() == this) {
    mDialogHook::ClearHookOwner();
  }
}

void GCommonDialog::ResetOutcome() {
  api_return_ = 0;
  extended_error_ = 0;
}

bool GCommonDialog::Accepted(const DialogOutcome& outcome) {
  api_return_ = outcome.api_return;
  if (outcome.api_return == 1) {
    return true;
  }
  // The system reports a failure as a zero return with an extended error code; a zero
  // return without one is a cancel.
  if (outcome.api_return != 0 || outcome.extended_error != 0) {
    extended_error_ = outcome.extended_error;
  }
  return false;
}

void GCommonDialog::ThrowInvalidArgument() {
  throw DialogError(kInvalidArgumentError, dialogs_.ExecutableBaseName() + ".cCommonDialog",
                    "Invalid procedure call or argument");
}

bool GCommonDialog::cdGetOpenFileName2(std::string& file_name,
                                       std::string& file_title,
                                       bool file_must_exist,
                                       bool multi_select,
                                       bool& read_only,
                                       bool hide_read_only,
                                       std::string& filter,
                                       std::int32_t& filter_index,
                                       std::string_view init_dir,
                                       std::string_view dlg_title,
                                       std::string_view default_ext,
                                       WindowHandle owner,
                                       std::uint32_t& flags,
                                       bool hook,
                                       std::intptr_t instance,
                                       std::intptr_t template_name,
                                       DialogEventSink* event_sink) {
  ResetOutcome();
  FileDialogRequest request;
  request.flags = (read_only ? kOfnReadOnly : 0) | (hide_read_only ? kOfnHideReadOnly : 0) |
                  (file_must_exist ? kOfnFileMustExist : 0) |
                  (multi_select ? kOfnAllowMultiSelect | kOfnExplorer : 0);
  const std::size_t chars = multi_select ? kMultiBufferChars : kSingleBufferChars;
  if (!FillFileRequest(request, file_name, file_title, filter, filter_index, init_dir, dlg_title,
                       default_ext, owner, flags, hook, instance, template_name, chars)) {
    ThrowInvalidArgument();
  }

  DialogOutcome outcome;
  {
    HookScope scope(*this, hook, event_sink);
    outcome = dialogs_.ShowOpenFile(request);
  }
  if (!Accepted(outcome)) {
    ClearFileResults(file_name, file_title, filter, filter_index, flags, -1);
    return false;
  }
  if ((request.flags & kOfnAllowMultiSelect) != 0) {
    file_name = request.file_buffer;
  } else {
    file_name = TrimAtNull(request.file_buffer);
    file_title = TrimAtNull(request.title_buffer);
  }
  flags = request.flags;
  filter_index = request.filter_index;
  filter = FilterPair(request.filter, request.filter_index);
  if ((request.flags & kOfnReadOnly) != 0) {
    read_only = true;
  }
  return true;
}

bool GCommonDialog::cdGetOpenFileName(std::string& file_name,
                                      std::string& file_title,
                                      bool file_must_exist,
                                      bool multi_select,
                                      bool& read_only,
                                      bool hide_read_only,
                                      std::string& filter,
                                      std::int32_t& filter_index,
                                      std::string_view init_dir,
                                      std::string_view dlg_title,
                                      std::string_view default_ext,
                                      WindowHandle owner,
                                      std::uint32_t& flags,
                                      bool hook,
                                      DialogEventSink* event_sink) {
  flags &= ~kOfnEnableTemplate;
  return cdGetOpenFileName2(file_name, file_title, file_must_exist, multi_select, read_only,
                            hide_read_only, filter, filter_index, init_dir, dlg_title, default_ext,
                            owner, flags, hook, 0, 0, event_sink);
}

bool GCommonDialog::cdGetSaveFileName2(std::string& file_name,
                                       std::string& file_title,
                                       bool overwrite_prompt,
                                       std::string& filter,
                                       std::int32_t& filter_index,
                                       std::string_view init_dir,
                                       std::string_view dlg_title,
                                       std::string_view default_ext,
                                       WindowHandle owner,
                                       std::uint32_t& flags,
                                       bool hook,
                                       std::intptr_t instance,
                                       std::intptr_t template_name,
                                       DialogEventSink* event_sink) {
  ResetOutcome();
  FileDialogRequest request;
  request.flags = kOfnHideReadOnly | (overwrite_prompt ? kOfnOverwritePrompt : 0);
  if (!FillFileRequest(request, file_name, file_title, filter, filter_index, init_dir, dlg_title,
                       default_ext, owner, flags, hook, instance, template_name,
                       kSingleBufferChars)) {
    ThrowInvalidArgument();
  }

  DialogOutcome outcome;
  {
    HookScope scope(*this, hook, event_sink);
    outcome = dialogs_.ShowSaveFile(request);
  }
  if (!Accepted(outcome)) {
    ClearFileResults(file_name, file_title, filter, filter_index, flags, 0);
    return false;
  }
  file_name = TrimAtNull(request.file_buffer);
  file_title = TrimAtNull(request.title_buffer);
  flags = request.flags;
  filter_index = request.filter_index;
  filter = FilterPair(request.filter, request.filter_index);
  return true;
}

bool GCommonDialog::cdGetSaveFileName(std::string& file_name,
                                      std::string& file_title,
                                      bool overwrite_prompt,
                                      std::string& filter,
                                      std::int32_t& filter_index,
                                      std::string_view init_dir,
                                      std::string_view dlg_title,
                                      std::string_view default_ext,
                                      WindowHandle owner,
                                      std::uint32_t& flags,
                                      bool hook,
                                      DialogEventSink* event_sink) {
  flags &= ~kOfnEnableTemplate;
  return cdGetSaveFileName2(file_name, file_title, overwrite_prompt, filter, filter_index, init_dir,
                            dlg_title, default_ext, owner, flags, hook, 0, 0, event_sink);
}

std::string GCommonDialog::cdGetFileTitle(std::string_view sFIle) {
  const std::optional<std::string> title =
      dialogs_.FileTitleOf(sFIle, static_cast<int>(kSingleBufferChars));
  return title ? TrimAtNull(*title) : std::string();
}

void GCommonDialog::FillCustomColors() {
  if (custom_colors_) {
    return;
  }
  std::array<std::uint32_t, 16> colors{};
  for (int i = 0; i < 16; ++i) {
    colors[static_cast<std::size_t>(i)] = dialogs_.SystemColor(i);
  }
  custom_colors_ = colors;
}

std::int32_t GCommonDialog::CustomColor(int i) {
  FillCustomColors();
  if (i < 0 || i > 15) {
    return -1;
  }
  return static_cast<std::int32_t>((*custom_colors_)[static_cast<std::size_t>(i)]);
}

void GCommonDialog::SetCustomColor(int i, std::int32_t iValue) {
  FillCustomColors();
  if (i < 0 || i > 15) {
    return;
  }
  (*custom_colors_)[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(iValue);
}

bool GCommonDialog::cdChooseColor(std::int32_t& color,
                                  bool any_color,
                                  bool full_open,
                                  bool disable_full_open,
                                  WindowHandle owner,
                                  std::uint32_t /*flags*/,
                                  bool hook,
                                  DialogEventSink* event_sink) {
  ResetOutcome();
  FillCustomColors();
  ColorRequest request;
  request.owner = OwnerOrNone(owner);
  request.color = static_cast<std::uint32_t>(color);
  request.custom_colors = *custom_colors_;
  request.flags = (any_color ? kCcAnyColor : kCcSolidColor) | kCcRgbInit |
                  (full_open ? kCcFullOpen : 0) | (disable_full_open ? kCcPreventFullOpen : 0);
  request.flags &= ~(kCcEnableHook | kCcEnableTemplate);
  if (hook) {
    request.hook = mDialogHook::ColorHookProc;
    request.flags |= kCcEnableHook;
  }
  DialogOutcome outcome;
  {
    HookScope scope(*this, hook, event_sink);
    outcome = dialogs_.ShowColorDialog(request);
  }
  // The dialog edits the custom colours in place, whatever the user ends with.
  custom_colors_ = request.custom_colors;
  if (!Accepted(outcome)) {
    color = -1;
    return false;
  }
  color = static_cast<std::int32_t>(request.color);
  return true;
}

bool GCommonDialog::cdChooseFont(DialogFont& cur_font,
                                 std::intptr_t printer_dc,
                                 WindowHandle owner,
                                 std::uint32_t& color,
                                 std::int32_t min_size,
                                 std::int32_t max_size,
                                 std::uint32_t& flags,
                                 bool hook,
                                 DialogEventSink* event_sink) {
  ResetOutcome();
  FontRequest request;
  request.owner = OwnerOrNone(owner);
  const double twips_per_pixel = 1440.0 / static_cast<double>(dialogs_.VerticalDpi());
  request.font.height =
      -static_cast<std::int32_t>(std::lround(cur_font.size * 20.0 / twips_per_pixel));
  request.font.weight = cur_font.weight != 0 ? cur_font.weight : (cur_font.bold ? 700 : 400);
  request.font.italic = cur_font.italic;
  request.font.underline = cur_font.underline;
  request.font.strike_out = cur_font.strikethru;
  request.font.face_name = cur_font.name;
  request.point_size_tenths = static_cast<std::int32_t>(std::lround(cur_font.size * 10.0));
  request.color = color;
  request.min_size = min_size;
  request.max_size = max_size;

  std::uint32_t sent = flags;
  if (printer_dc != -1) {
    request.printer_dc = printer_dc;
    sent |= kCfPrinterFonts;
  } else if ((flags & kCfPrinterFonts) != 0) {
    request.use_default_printer = true;
  }
  if ((sent & kCfPrinterFonts) == 0) {
    sent |= kCfScreenFonts;
  }
  if (color != 0) {
    sent |= kCfEffects;
  }
  if (min_size != 0 || max_size != 0) {
    sent |= kCfLimitSize;
  }
  sent &= ~(kCfEnableHook | kCfEnableTemplate | kCfApply);
  sent |= kCfInitToLogFontStruct;
  if (hook) {
    request.hook = mDialogHook::FontHookProc;
    sent |= kCfEnableHook;
  }
  request.flags = sent;

  DialogOutcome outcome;
  {
    HookScope scope(*this, hook, event_sink);
    outcome = dialogs_.ShowFontDialog(request);
  }
  if (!Accepted(outcome)) {
    return false;
  }
  flags = request.flags;
  color = request.color;
  cur_font.bold = (request.font_type & kBoldFontType) != 0;
  cur_font.italic = request.font.italic;
  cur_font.strikethru = request.font.strike_out;
  cur_font.underline = request.font.underline;
  cur_font.weight = request.font.weight;
  cur_font.size = request.point_size_tenths / 10.0;
  cur_font.name = request.font.face_name;
  return true;
}

void GCommonDialog::UpdatePrinter(PrinterObject* printer) const {
  if (printer == nullptr) {
    return;
  }
  // A printer that refuses a value keeps its own; each setting is tried on its own.
  const auto attempt = [](auto&& set) {
    try {
      set();
    } catch (const std::exception&) {
    }
  };
  attempt([&] { printer->SetCopies(device_settings_.copies); });
  attempt([&] { printer->SetOrientation(device_settings_.orientation); });
  attempt([&] { printer->SetPaperSize(device_settings_.paper_size); });
  attempt([&] { printer->SetPrintQuality(device_settings_.print_quality); });
}

bool GCommonDialog::cdPrintDlg(std::intptr_t& hdc,
                               std::int32_t& print_range,
                               bool disable_page_numbers,
                               std::int32_t& from_page,
                               std::int32_t& to_page,
                               bool disable_selection,
                               std::int16_t& copies,
                               bool show_print_to_file,
                               bool disable_print_to_file,
                               bool& print_to_file,
                               bool& collate,
                               bool prevent_warning,
                               WindowHandle owner,
                               PrinterObject* printer,
                               std::uint32_t flags,
                               bool hook,
                               DialogEventSink* event_sink) {
  ResetOutcome();
  PrintRequest request;
  request.owner = owner;
  request.from_page = static_cast<std::uint16_t>(from_page);
  request.to_page = static_cast<std::uint16_t>(to_page);
  request.min_page = 1;
  request.max_page = 65535;
  request.copies = static_cast<std::uint16_t>(copies);
  std::uint32_t sent = flags;
  sent |= disable_page_numbers ? kPdNoPageNums : 0;
  sent |= disable_print_to_file ? kPdDisablePrintToFile : 0;
  sent |= disable_selection ? kPdNoSelection : 0;
  sent |= print_to_file ? kPdPrintToFile : 0;
  sent |= show_print_to_file ? 0 : kPdHidePrintToFile;
  sent |= prevent_warning ? kPdNoWarning : 0;
  sent |= collate ? kPdCollate : 0;
  sent |= kPdUseDevModeCopies | kPdReturnDc;
  if (print_range == 1) {
    sent |= kPdPageNums;
  } else if (print_range == 2) {
    sent |= kPdSelection;
  }
  sent &=
      ~(kPdEnablePrintHook | kPdEnableSetupHook | kPdEnablePrintTemplate | kPdEnableSetupTemplate);
  if (hook) {
    if ((flags & kPdPrintSetup) != 0) {
      request.setup_hook = mDialogHook::PrintSetupHookProc;
      sent |= kPdEnableSetupHook;
    } else {
      request.hook = mDialogHook::PrintHookProc;
      sent |= kPdEnablePrintHook;
    }
  }
  request.flags = sent;

  DialogOutcome outcome;
  {
    HookScope scope(*this, hook, event_sink);
    outcome = dialogs_.ShowPrintDialog(request);
  }
  if (!Accepted(outcome)) {
    return false;
  }
  hdc = request.hdc;
  if ((request.flags & kPdPageNums) != 0) {
    print_range = 1;
  } else if ((request.flags & kPdSelection) != 0) {
    print_range = 2;
  } else {
    print_range = 0;
  }
  from_page = request.from_page;
  to_page = request.to_page;
  print_to_file = (request.flags & kPdPrintToFile) != 0;
  if (request.has_device) {
    device_settings_ = request.device;
  }
  if ((request.flags & kPdCollate) != 0) {
    collate = true;
    copies = static_cast<std::int16_t>(request.copies);
  } else {
    collate = device_settings_.collate == 1;
    copies = device_settings_.copies;
  }
  UpdatePrinter(printer);
  return true;
}

bool GCommonDialog::cdPageSetupDlg2(WindowHandle owner,
                                    PageSetup& setup,
                                    PrinterObject* printer,
                                    std::uint32_t /*flags*/,
                                    bool hook,
                                    DialogEventSink* event_sink) {
  ResetOutcome();
  PageSetupRequest request;
  request.owner = owner;
  std::uint32_t sent = 0;
  sent |= setup.disable_margins ? kPsdDisableMargins : 0;
  sent |= setup.disable_orientation ? kPsdDisableOrientation : 0;
  sent |= setup.disable_paper ? kPsdDisablePaper : 0;
  sent |= setup.disable_printer ? kPsdDisablePrinter : 0;
  const float factor = setup.units_millimetres ? 100.0f : 1000.0f;
  sent |= setup.units_millimetres ? kPsdInHundredthsOfMillimeters : kPsdInThousandthsOfInches;
  const auto scaled = [factor](float value) {
    return static_cast<std::int32_t>(std::lround(value * factor));
  };
  request.margins = {scaled(setup.left_margin), scaled(setup.top_margin),
                     scaled(setup.right_margin), scaled(setup.bottom_margin)};
  request.min_margins = {scaled(setup.min_left_margin), scaled(setup.min_top_margin),
                         scaled(setup.min_right_margin), scaled(setup.min_bottom_margin)};
  if (hook) {
    request.hook = mDialogHook::PageSetupHookProc;
    sent |= kPsdEnablePageSetupHook;
  }
  request.flags = sent;

  DialogOutcome outcome;
  {
    HookScope scope(*this, hook, event_sink);
    outcome = dialogs_.ShowPageSetupDialog(request);
  }
  if (outcome.api_return == 0) {
    return false;
  }
  setup.left_margin = static_cast<float>(request.margins.left) / factor;
  setup.top_margin = static_cast<float>(request.margins.top) / factor;
  setup.right_margin = static_cast<float>(request.margins.right) / factor;
  setup.bottom_margin = static_cast<float>(request.margins.bottom) / factor;
  if (request.has_device) {
    device_settings_ = request.device;
  }
  setup.paper_size = device_settings_.paper_size;
  setup.orientation = device_settings_.orientation;
  setup.print_quality = device_settings_.print_quality;
  UpdatePrinter(printer);
  return true;
}

bool GCommonDialog::cdPageSetupDlg(WindowHandle owner,
                                   WholePageSetup& setup,
                                   PrinterObject* printer,
                                   std::uint32_t flags,
                                   bool hook,
                                   DialogEventSink* event_sink) {
  PageSetup single;
  single.disable_margins = setup.disable_margins;
  single.disable_orientation = setup.disable_orientation;
  single.disable_paper = setup.disable_paper;
  single.disable_printer = setup.disable_printer;
  single.paper_size = setup.paper_size;
  single.orientation = setup.orientation;
  single.print_quality = setup.print_quality;
  single.units_millimetres = setup.units_millimetres;
  const bool accepted = cdPageSetupDlg2(owner, single, printer, flags, hook, event_sink);
  if (accepted) {
    setup.left_margin = static_cast<std::int32_t>(std::lround(single.left_margin));
    setup.right_margin = static_cast<std::int32_t>(std::lround(single.right_margin));
    setup.top_margin = static_cast<std::int32_t>(std::lround(single.top_margin));
    setup.bottom_margin = static_cast<std::int32_t>(std::lround(single.bottom_margin));
    setup.paper_size = single.paper_size;
    setup.orientation = single.orientation;
    setup.print_quality = single.print_quality;
  }
  return accepted;
}

std::intptr_t GCommonDialog::DialogHook(const HookMessage& message) {
  DialogEventSink* sink = event_sink_;
  if (sink == nullptr) {
    return 0;
  }
  const WindowHandle hDlg = message.dialog;
  switch (message.message) {
    case kWmDestroy:
      sink->DialogClose();
      return 0;
    case kWmInitDialog:
      return sink->InitDialog(hDlg);
    case kWmCommand: {
      std::uintptr_t wparam = message.wparam;
      std::intptr_t lparam = message.lparam;
      sink->WMCommand(hDlg, wparam, lparam);
      return 0;
    }
    case kWmNotify:
      break;
    default:
      return 0;
  }
  switch (message.notify.code) {
    case kCdnSelChange:
      return sink->FileChange(hDlg);
    case kCdnFolderChange:
      return sink->FolderChange(hDlg);
    case kCdnTypeChange:
      return sink->TypeChange(hDlg);
    case kCdnFileOk: {
      const bool refused = !sink->ConfirmOK();
      windows_.SetMessageResult(hDlg, refused ? 1 : 0);
      return refused ? 1 : 0;
    }
    case kCdnInitDone:
      sink->InitDone(hDlg);
      return 0;
    default:
      return 0;
  }
}

}  // namespace kt
