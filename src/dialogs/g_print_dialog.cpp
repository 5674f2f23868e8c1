#include "dialogs/g_print_dialog.h"

#include <cmath>
#include <exception>

#include "dialogs/common_dialog_call.h"
#include "platform/printer_object.h"

namespace kt {

namespace {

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

}  // namespace

void GPrintDialog::UpdatePrinter(PrinterObject* printer) const {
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

bool GPrintDialog::cdPrintDlg(std::intptr_t& hdc,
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
  call_.ResetOutcome();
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
      request.setup_hook = call_.Hook();
      sent |= kPdEnableSetupHook;
    } else {
      request.hook = call_.Hook();
      sent |= kPdEnablePrintHook;
    }
  }
  request.flags = sent;

  const DialogOutcome outcome = call_.Run(
      hook, event_sink, [&](DialogApi& dialogs) { return dialogs.ShowPrintDialog(request); });
  if (!call_.Accepted(outcome)) {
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

bool GPrintDialog::cdPageSetupDlg2(WindowHandle owner,
                                   PageSetup& setup,
                                   PrinterObject* printer,
                                   std::uint32_t /*flags*/,
                                   bool hook,
                                   DialogEventSink* event_sink) {
  call_.ResetOutcome();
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
    request.hook = call_.Hook();
    sent |= kPsdEnablePageSetupHook;
  }
  request.flags = sent;

  const DialogOutcome outcome = call_.Run(
      hook, event_sink, [&](DialogApi& dialogs) { return dialogs.ShowPageSetupDialog(request); });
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

bool GPrintDialog::cdPageSetupDlg(WindowHandle owner,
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

}  // namespace kt
