#pragma once

#include <gtk/gtk.h>

#include "platform/printer_object.h"

namespace kt::gtk {

// The printer object on Linux: the settings that the next print job takes, kept in GTK's
// print settings. Values GTK has no counterpart for are refused with std::invalid_argument.
class PrintSettingsPrinter : public PrinterObject {
 public:
  PrintSettingsPrinter();
  PrintSettingsPrinter(const PrintSettingsPrinter&) = delete;
  PrintSettingsPrinter& operator=(const PrintSettingsPrinter&) = delete;
  ~PrintSettingsPrinter() override;

  // At least 1.
  void SetCopies(std::int32_t copies) override;
  // 1 portrait, 2 landscape.
  void SetOrientation(std::int32_t orientation) override;
  // A Windows paper size code that GTK knows (9 A4, 1 Letter, ...).
  void SetPaperSize(std::int32_t paper_size) override;
  // Dots per inch, or -1 draft, -2 low, -3 medium, -4 high.
  void SetPrintQuality(std::int32_t print_quality) override;

  GtkPrintSettings* settings() const { return settings_; }

 private:
  GtkPrintSettings* settings_;
};

}  // namespace kt::gtk
