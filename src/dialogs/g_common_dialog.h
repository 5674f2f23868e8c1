#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialog_font.h"
#include "platform/dialog_api.h"
#include "platform/dialog_window_api.h"

namespace kt {

class DialogEventSink;
class PrinterObject;

// GCommonDialog: each common dialog as one function. The caller passes every setting as an
// argument; the function fills the request, shows the dialog and writes the results back
// into the same arguments, returning true when the user accepted. Outcome of the last call
// in APIReturn and ExtendedError. A name that does not fit its buffer throws DialogError 5
// before any dialog opens.
class GCommonDialog {
 public:
  GCommonDialog(DialogApi& dialogs, DialogWindowApi& windows);
  GCommonDialog(const GCommonDialog&) = delete;
  GCommonDialog& operator=(const GCommonDialog&) = delete;
  ~GCommonDialog();

  std::int32_t APIReturn() const { return api_return_; }
  std::uint32_t ExtendedError() const { return extended_error_; }

  bool cdGetOpenFileName2(std::string& file_name,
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
                          DialogEventSink* event_sink);
  bool cdGetOpenFileName(std::string& file_name,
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
                         DialogEventSink* event_sink);
  bool cdGetSaveFileName2(std::string& file_name,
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
                          DialogEventSink* event_sink);
  bool cdGetSaveFileName(std::string& file_name,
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
                         DialogEventSink* event_sink);
  std::string cdGetFileTitle(std::string_view sFIle);

  // `color` becomes -1 on cancel or failure.
  bool cdChooseColor(std::int32_t& color,
                     bool any_color,
                     bool full_open,
                     bool disable_full_open,
                     WindowHandle owner,
                     std::uint32_t flags,
                     bool hook,
                     DialogEventSink* event_sink);
  // Index 0 to 15; reading outside gives -1, writing outside is ignored.
  std::int32_t CustomColor(int i);
  void SetCustomColor(int i, std::int32_t iValue);

  // `printer_dc` -1: the default printer's device when `flags` holds 2, else none.
  bool cdChooseFont(DialogFont& cur_font,
                    std::intptr_t printer_dc,
                    WindowHandle owner,
                    std::uint32_t& color,
                    std::int32_t min_size,
                    std::int32_t max_size,
                    std::uint32_t& flags,
                    bool hook,
                    DialogEventSink* event_sink);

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

  // Sorts one hooked dialog message and calls the event sink; 0 without a sink.
  std::intptr_t DialogHook(const HookMessage& message);

  // The device settings the last accepted print or page-setup dialog left.
  const DeviceSettings& device_settings() const { return device_settings_; }

 private:
  class HookScope;

  void ResetOutcome();
  // Applies the outcome rule; true when accepted.
  bool Accepted(const DialogOutcome& outcome);
  void FillCustomColors();
  void UpdatePrinter(PrinterObject* printer) const;
  [[noreturn]] void ThrowInvalidArgument();

  DialogApi& dialogs_;
  DialogWindowApi& windows_;
  std::int32_t api_return_ = 0;
  std::uint32_t extended_error_ = 0;
  std::optional<std::array<std::uint32_t, 16>> custom_colors_;
  DialogEventSink* event_sink_ = nullptr;
  DeviceSettings device_settings_;
};

}  // namespace kt
