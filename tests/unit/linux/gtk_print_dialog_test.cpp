/*
 * Checks that PrintSettingsPrinter turns numeric codes into GtkPrintSettings and throws on codes
 * it does not take, and that paper codes and paper names map both ways.
 */
#include "platform/linux/gtk/print_settings_printer.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <stdexcept>

#include "platform/linux/gtk/paper_codes.h"

namespace kt::gtk {
namespace {

TEST(PrintSettingsPrinterTest, SettingsAndRefusals) {
  PrintSettingsPrinter printer;
  printer.SetCopies(3);
  printer.SetOrientation(2);
  printer.SetPaperSize(9);
  printer.SetPrintQuality(600);
  GtkPrintSettings* settings = printer.settings();
  EXPECT_EQ(gtk_print_settings_get_n_copies(settings), 3);
  EXPECT_EQ(gtk_print_settings_get_orientation(settings), GTK_PAGE_ORIENTATION_LANDSCAPE);
  GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings);
  ASSERT_NE(paper, nullptr);
  EXPECT_STREQ(gtk_paper_size_get_name(paper), "iso_a4");
  // The getter returns a new object, which the caller must free.
  gtk_paper_size_free(paper);
  EXPECT_EQ(gtk_print_settings_get_resolution(settings), 600);
  // A negative value picks a quality level, where a positive one such as 600 sets the resolution.
  printer.SetPrintQuality(-4);
  EXPECT_EQ(gtk_print_settings_get_quality(settings), GTK_PRINT_QUALITY_HIGH);

  EXPECT_THROW(printer.SetCopies(0), std::invalid_argument);
  EXPECT_THROW(printer.SetOrientation(3), std::invalid_argument);
  EXPECT_THROW(printer.SetPaperSize(999), std::invalid_argument);
  EXPECT_THROW(printer.SetPrintQuality(-9), std::invalid_argument);
  EXPECT_EQ(gtk_print_settings_get_n_copies(settings), 3) << "a refused value changes nothing";
}

TEST(PaperCodesTest, BothWays) {
  EXPECT_EQ(PaperCodeOf("iso_a4"), 9);
  EXPECT_EQ(PaperCodeOf("na_letter"), 1);
  // A name without a code of its own gives 256, and 256 gives an empty name, so this pair does not
  // round-trip.
  EXPECT_EQ(PaperCodeOf("custom_123x45mm"), 256);
  EXPECT_EQ(PaperNameOf(1), "na_letter");
  EXPECT_EQ(PaperNameOf(256), "");
}

}  // namespace
}  // namespace kt::gtk
