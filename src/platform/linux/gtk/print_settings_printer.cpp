#include "platform/linux/gtk/print_settings_printer.h"

#include <gtk/gtk.h>

#include <stdexcept>
#include <string>

#include "platform/linux/gtk/paper_codes.h"

namespace kt::gtk {

PrintSettingsPrinter::PrintSettingsPrinter() : settings_(gtk_print_settings_new()) {}

PrintSettingsPrinter::~PrintSettingsPrinter() {
  g_object_unref(settings_);
}

void PrintSettingsPrinter::SetCopies(std::int32_t copies) {
  if (copies < 1) {
    throw std::invalid_argument("copies below 1");
  }
  gtk_print_settings_set_n_copies(settings_, copies);
}

void PrintSettingsPrinter::SetOrientation(std::int32_t orientation) {
  if (orientation != 1 && orientation != 2) {
    throw std::invalid_argument("no such orientation");
  }
  gtk_print_settings_set_orientation(
      settings_, orientation == 2 ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
}

void PrintSettingsPrinter::SetPaperSize(std::int32_t paper_size) {
  const std::string name = PaperNameOf(paper_size);
  if (name.empty()) {
    throw std::invalid_argument("no such paper size");
  }
  GtkPaperSize* paper = gtk_paper_size_new(name.c_str());
  gtk_print_settings_set_paper_size(settings_, paper);
  gtk_paper_size_free(paper);
}

void PrintSettingsPrinter::SetPrintQuality(std::int32_t print_quality) {
  switch (print_quality) {
    case -1:
      gtk_print_settings_set_quality(settings_, GTK_PRINT_QUALITY_DRAFT);
      return;
    case -2:
      gtk_print_settings_set_quality(settings_, GTK_PRINT_QUALITY_LOW);
      return;
    case -3:
      gtk_print_settings_set_quality(settings_, GTK_PRINT_QUALITY_NORMAL);
      return;
    case -4:
      gtk_print_settings_set_quality(settings_, GTK_PRINT_QUALITY_HIGH);
      return;
    default:
      break;
  }
  if (print_quality <= 0) {
    throw std::invalid_argument("no such print quality");
  }
  gtk_print_settings_set_resolution(settings_, print_quality);
}

}  // namespace kt::gtk
