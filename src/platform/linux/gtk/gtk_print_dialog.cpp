/*
 * Runs the GTK print and page setup dialogs and translates between their settings objects and the
 * flag-based requests. Both methods load the request into the dialog, run it through
 * RunSimpleDialog and, if it was accepted, read the answers back before the widget is destroyed,
 * since the page setup and printer are borrowed from it. DeviceOf builds the device settings for
 * both. Print jobs whose surfaces were handed out are kept in print_jobs_ until the object goes.
 */
#include "platform/linux/gtk/gtk_print_dialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/gtk_simple_dialog.h"
#include "platform/linux/gtk/paper_codes.h"

namespace kt::gtk {

namespace {

// Gives 0 when there is no paper size or it has no name.
std::int16_t PaperCode(GtkPaperSize* paper) {
  const char* name = paper != nullptr ? gtk_paper_size_get_name(paper) : nullptr;
  return name != nullptr ? PaperCodeOf(name) : std::int16_t{0};
}

// The page setup takes precedence for orientation and paper, and the settings are consulted for
// them only without one. Either may be null, but not both.
DeviceSettings DeviceOf(GtkPrintSettings* settings, GtkPageSetup* setup) {
  DeviceSettings device;
  const GtkPageOrientation orientation = setup != nullptr
                                             ? gtk_page_setup_get_orientation(setup)
                                             : gtk_print_settings_get_orientation(settings);
  // 2 stands for both landscape directions and 1 for the rest, so a reversed orientation is not
  // told apart.
  device.orientation = orientation == GTK_PAGE_ORIENTATION_LANDSCAPE ||
                               orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE
                           ? 2
                           : 1;
  device.paper_size = PaperCode(setup != nullptr ? gtk_page_setup_get_paper_size(setup)
                                                 : gtk_print_settings_get_paper_size(settings));
  if (settings != nullptr) {
    device.print_quality = static_cast<std::int16_t>(gtk_print_settings_get_resolution(settings));
    device.copies =
        static_cast<std::int16_t>(std::max(1, gtk_print_settings_get_n_copies(settings)));
    device.collate = gtk_print_settings_get_collate(settings) ? 1 : 0;
  } else {
    device.copies = 1;
  }
  return device;
}

}  // namespace

// Releasing a job ends its hold on the surface that ShowPrint gave out as request.hdc, so such a
// handle must not be used after this object is destroyed.
PrintDialogs::~PrintDialogs() {
  for (GtkPrintJob* job : print_jobs_) {
    g_object_unref(job);
  }
}

DialogOutcome PrintDialogs::ShowPrint(PrintRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleDialogRun run;
  // There is one dialog and so one hook: the setup hook is used only when the print hook is
  // absent.
  run.hook = request.hook != nullptr ? request.hook : request.setup_hook;
  run.dialog = gtk_print_unix_dialog_new("Print", nullptr);
  GtkPrintUnixDialog* dialog = GTK_PRINT_UNIX_DIALOG(run.dialog);
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_n_copies(settings, std::max<int>(1, request.copies));
  gtk_print_settings_set_collate(settings, (request.flags & 16) != 0);
  // A page range wins over a selection when both bits are set. Requests count pages from 1 and GTK
  // from 0, so pages 3 to 5 become 2 to 4, and a page of 0 is held at 0.
  if ((request.flags & 2) != 0) {
    GtkPageRange range{std::max(0, request.from_page - 1), std::max(0, request.to_page - 1)};
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
    gtk_print_settings_set_page_ranges(settings, &range, 1);
  } else if ((request.flags & 1) != 0) {
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_SELECTION);
  }
  gtk_print_unix_dialog_set_settings(dialog, settings);
  g_object_unref(settings);
  // Flag 4 withdraws the choice of printing the selection.
  gtk_print_unix_dialog_set_support_selection(dialog, (request.flags & 4) == 0);
  gtk_print_unix_dialog_set_has_selection(dialog, (request.flags & 4) == 0);
  gtk_print_unix_dialog_set_manual_capabilities(
      dialog,
      static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                                        GTK_PRINT_CAPABILITY_PAGE_SET));
  // The dialog answers OK for printing and APPLY for its preview button.
  const bool accepted = RunSimpleDialog(windows_, run, request.owner, true);
  if (accepted) {
    // The settings are a new object, released below, whereas the page setup and the printer still
    // belong to the dialog.
    GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(dialog);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    // These four bits are answers of the dialog, so they are cleared and set afresh; the others go
    // back as they came.
    std::uint32_t flags = request.flags & ~(1u | 2u | 16u | 32u);
    const GtkPrintPages pages = gtk_print_settings_get_print_pages(chosen);
    if (pages == GTK_PRINT_PAGES_RANGES) {
      int count = 0;
      GtkPageRange* ranges = gtk_print_settings_get_page_ranges(chosen, &count);
      // The request has room for one range, so several are reduced to their outer ends: 1-3 and
      // 7-9 come back as 1 and 9.
      if (count > 0) {
        flags |= 2;
        request.from_page = static_cast<std::uint16_t>(ranges[0].start + 1);
        request.to_page = static_cast<std::uint16_t>(ranges[count - 1].end + 1);
      }
      g_free(ranges);
    } else if (pages == GTK_PRINT_PAGES_SELECTION) {
      flags |= 1;
    }
    if (gtk_print_settings_get_collate(chosen)) {
      flags |= 16;
    }
    if (printer != nullptr && gtk_printer_is_virtual(printer)) {
      flags |= 32;
    }
    request.flags = flags;
    request.copies =
        static_cast<std::uint16_t>(std::max(1, gtk_print_settings_get_n_copies(chosen)));
    request.device = DeviceOf(chosen, setup);
    request.has_device = true;
    // Flag 256 asks for a drawing surface, which needs a printer to make a job for.
    if ((request.flags & 256) != 0 && printer != nullptr) {
      // The device context is the job's Cairo surface; the job lives as long as this object.
      GtkPrintJob* job = gtk_print_job_new("Korvel Tavio", printer, chosen, setup);
      cairo_surface_t* surface = gtk_print_job_get_surface(job, nullptr);
      if (surface != nullptr) {
        print_jobs_.push_back(job);
        request.hdc = reinterpret_cast<std::intptr_t>(surface);
      } else {
        // Without a surface the job is of no use and is dropped, and request.hdc keeps its value;
        // the dialog still counts as accepted.
        g_object_unref(job);
      }
    }
    g_object_unref(chosen);
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

DialogOutcome PrintDialogs::ShowPageSetup(PageSetupRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleDialogRun run;
  run.hook = request.hook;
  run.dialog = gtk_page_setup_unix_dialog_new("Page Setup", nullptr);
  GtkPageSetupUnixDialog* dialog = GTK_PAGE_SETUP_UNIX_DIALOG(run.dialog);
  // Flag 8 selects hundredths of a millimetre, otherwise margins are in thousandths of an inch:
  // 2540 is 25.4 mm with the flag, and 1000 is one inch without it.
  const bool millimetres = (request.flags & 8) != 0;
  const GtkUnit unit = millimetres ? GTK_UNIT_MM : GTK_UNIT_INCH;
  const double factor = millimetres ? 100.0 : 1000.0;
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_left_margin(setup, request.margins.left / factor, unit);
  gtk_page_setup_set_top_margin(setup, request.margins.top / factor, unit);
  gtk_page_setup_set_right_margin(setup, request.margins.right / factor, unit);
  gtk_page_setup_set_bottom_margin(setup, request.margins.bottom / factor, unit);
  gtk_page_setup_unix_dialog_set_page_setup(dialog, setup);
  g_object_unref(setup);
  const bool accepted = RunSimpleDialog(windows_, run, request.owner, true);
  if (accepted) {
    GtkPageSetup* chosen = gtk_page_setup_unix_dialog_get_page_setup(dialog);
    // Reverses the division above, rounding to the nearest unit because GTK's margins are doubles.
    const auto scaled = [&](double value) {
      return static_cast<std::int32_t>(std::lround(value * factor));
    };
    request.margins = {scaled(gtk_page_setup_get_left_margin(chosen, unit)),
                       scaled(gtk_page_setup_get_top_margin(chosen, unit)),
                       scaled(gtk_page_setup_get_right_margin(chosen, unit)),
                       scaled(gtk_page_setup_get_bottom_margin(chosen, unit))};
    // No print settings were given to this dialog, so this may be null; DeviceOf then takes
    // orientation and paper from the page setup and reports one copy.
    GtkPrintSettings* settings = gtk_page_setup_unix_dialog_get_print_settings(dialog);
    request.device = DeviceOf(settings, chosen);
    request.has_device = true;
    if (settings != nullptr) {
      g_object_unref(settings);
    }
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

}  // namespace kt::gtk
