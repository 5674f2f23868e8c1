#pragma once

#include <cstdint>

#include "platform/dialog_api.h"

namespace kt {

class CommonDialogCall;
class DialogEventSink;
class PrinterObject;

// The print and page-setup functions of GCommonDialog. Both leave the device settings of the
// dialog the user accepted, and hand them on to the printer object when there is one.
class GPrintDialog {
 public:
  explicit GPrintDialog(CommonDialogCall& call) : call_(call) {}
  GPrintDialog(const GPrintDialog&) = delete;
  GPrintDialog& operator=(const GPrintDialog&) = delete;

  // `print_range`: 0 all, 1 page numbers, 2 selection.
  bool cdPrintDlg(std::intptr_t& hdc,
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
                  DialogEventSink* event_sink);

  struct PageSetup {
    bool disable_margins = false;
    bool disable_orientation = false;
    bool disable_paper = false;
    bool disable_printer = false;
    float left_margin = 0, min_left_margin = 0, right_margin = 0, min_right_margin = 0;
    float top_margin = 0, min_top_margin = 0, bottom_margin = 0, min_bottom_margin = 0;
    std::int32_t paper_size = 0;
    std::int32_t orientation = 0;
    std::int32_t print_quality = 0;
    bool units_millimetres = false;  // true: hundredths of mm; false: thousandths of inches.
  };
  // Margins in millimetres or inches as `units_millimetres` says.
  bool cdPageSetupDlg2(WindowHandle owner,
                       PageSetup& setup,
                       PrinterObject* printer,
                       std::uint32_t flags,
                       bool hook,
                       DialogEventSink* event_sink);
  struct WholePageSetup {
    bool disable_margins = false;
    bool disable_orientation = false;
    bool disable_paper = false;
    bool disable_printer = false;
    std::int32_t left_margin = 0, right_margin = 0, top_margin = 0, bottom_margin = 0;
    std::int32_t paper_size = 0;
    std::int32_t orientation = 0;
    std::int32_t print_quality = 0;
    bool units_millimetres = false;
  };
  // The margins start at 0 and come back rounded to whole numbers.
  bool cdPageSetupDlg(WindowHandle owner,
                      WholePageSetup& setup,
                      PrinterObject* printer,
                      std::uint32_t flags,
                      bool hook,
                      DialogEventSink* event_sink);

  // The device settings the last accepted print or page-setup dialog left.
  const DeviceSettings& device_settings() const { return device_settings_; }

 private:
  void UpdatePrinter(PrinterObject* printer) const;

  CommonDialogCall& call_;
  DeviceSettings device_settings_;
};

}  // namespace kt
