#pragma once

#include <gtk/gtkunixprint.h>

#include <vector>

#include "platform/dialog_api.h"

namespace kt::gtk {

class GtkDialogWindows;

// The print dialog on GtkPrintUnixDialog and the page-setup dialog on
// GtkPageSetupUnixDialog; both leave the chosen settings as a device mode. A device context
// that the print dialog hands out is the Cairo surface of a print job kept here.
class PrintDialogs {
 public:
  explicit PrintDialogs(GtkDialogWindows& windows) : windows_(windows) {}
  PrintDialogs(const PrintDialogs&) = delete;
  PrintDialogs& operator=(const PrintDialogs&) = delete;
  ~PrintDialogs();

  DialogOutcome ShowPrint(PrintRequest& request);
  DialogOutcome ShowPageSetup(PageSetupRequest& request);

 private:
  GtkDialogWindows& windows_;
  // Print jobs whose surfaces were handed out as device contexts.
  std::vector<GtkPrintJob*> print_jobs_;
};

}  // namespace kt::gtk
