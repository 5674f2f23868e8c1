#include "dialogs/g_print_dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/dialog_event_sink.h"
#include "dialogs/g_common_dialog.h"
#include "fakes/recording_dialog_api.h"
#include "platform/printer_object.h"

namespace kt {
namespace {

using testing::RecordingDialogApi;

class GPrintDialogTest : public ::testing::Test {
 protected:
  RecordingDialogApi api_;
  GCommonDialog dialog_{api_, api_};
  GPrintDialog& printing_ = dialog_.printing();
};

class RecordingPrinter : public PrinterObject {
 public:
  std::vector<std::string> log;
  bool refuse_orientation = false;
  void SetCopies(std::int32_t v) override { log.push_back("copies " + std::to_string(v)); }
  void SetOrientation(std::int32_t v) override {
    if (refuse_orientation) {
      throw std::runtime_error("refused");
    }
    log.push_back("orientation " + std::to_string(v));
  }
  void SetPaperSize(std::int32_t v) override { log.push_back("paper " + std::to_string(v)); }
  void SetPrintQuality(std::int32_t v) override { log.push_back("quality " + std::to_string(v)); }
};

TEST_F(GPrintDialogTest, PrintRequestFlags) {
  struct Case {
    const char* name;
    std::uint32_t caller_flags;
    bool disable_page_numbers, disable_selection, show_ptf, disable_ptf, ptf, collate, no_warn;
    std::int32_t range;
    bool hook;
    std::uint32_t flags;
  };
  constexpr std::uint32_t kAlways = 262144 + 256;
  const Case cases[] = {
      {"plain", 0, false, false, true, false, false, false, false, 0, false, kAlways},
      {"everything disabled", 0, true, true, false, true, false, false, true, 0, false,
       kAlways + 8 + 4 + 1048576 + 524288 + 128},
      {"to file, collated, pages", 0, false, false, true, false, true, true, false, 1, false,
       kAlways + 32 + 16 + 2},
      {"selection", 0, false, false, true, false, false, false, false, 2, false, kAlways + 1},
      {"hook and template bits of the caller cleared", 4096 + 8192 + 16384 + 32768, false, false,
       true, false, false, false, false, 0, false, kAlways},
      {"print hook", 0, false, false, true, false, false, false, false, 0, true, kAlways + 4096},
      {"setup hook", 64, false, false, true, false, false, false, false, 0, true,
       kAlways + 64 + 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::intptr_t hdc = 0;
    std::int32_t range = c.range, from = 3, to = 70000;
    std::int16_t copies = 2;
    bool ptf = c.ptf, collate = c.collate;
    printing_.cdPrintDlg(hdc, range, c.disable_page_numbers, from, to, c.disable_selection, copies,
                         c.show_ptf, c.disable_ptf, ptf, collate, c.no_warn, -1, nullptr,
                         c.caller_flags, c.hook, nullptr);
    const PrintRequest& r = api_.print_requests.back();
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.owner, -1) << "the print dialog takes the owner unchanged";
    EXPECT_EQ(r.min_page, 1);
    EXPECT_EQ(r.max_page, 65535);
    EXPECT_EQ(r.from_page, 3);
    EXPECT_EQ(r.copies, 2);
    EXPECT_EQ(r.hook != nullptr, c.hook && (c.caller_flags & 64) == 0);
    EXPECT_EQ(r.setup_hook != nullptr, c.hook && (c.caller_flags & 64) != 0);
    EXPECT_EQ(hdc, 0) << "a cancel changes nothing";
    EXPECT_EQ(range, c.range);
  }
}

TEST_F(GPrintDialogTest, PrintResults) {
  struct Case {
    const char* name;
    std::uint32_t returned_flags;
    std::int32_t range;
    bool ptf, collate;
    std::int16_t copies;
  };
  // The device mode says 4 copies, not collated; the record says 3.
  const Case cases[] = {
      {"pages, collated by the dialog", 2 + 16, 1, false, true, 3},
      {"selection to file, copies from the device", 1 + 32, 2, true, false, 4},
      {"all", 0, 0, false, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.print_script = [&](PrintRequest& r) {
      r.flags = c.returned_flags;
      r.hdc = 0x77;
      r.from_page = 2;
      r.to_page = 5;
      r.copies = 3;
      r.has_device = true;
      r.device = {2, 9, 600, 4, 0};
      return DialogOutcome{1, 0};
    };
    RecordingPrinter printer;
    std::intptr_t hdc = 0;
    std::int32_t range = 0, from = 0, to = 0;
    std::int16_t copies = 1;
    bool ptf = false, collate = false;
    ASSERT_TRUE(printing_.cdPrintDlg(hdc, range, false, from, to, false, copies, true, false, ptf,
                                     collate, false, 0, &printer, 0, false, nullptr));
    EXPECT_EQ(hdc, 0x77);
    EXPECT_EQ(range, c.range);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(ptf, c.ptf);
    EXPECT_EQ(collate, c.collate);
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(printer.log,
              (std::vector<std::string>{"copies 4", "orientation 2", "paper 9", "quality 600"}));
  }
}

TEST_F(GPrintDialogTest, PrinterThatRefusesASettingGetsTheOthers) {
  api_.print_script = [](PrintRequest& r) {
    r.has_device = true;
    r.device = {1, 1, 300, 1, 1};
    return DialogOutcome{1, 0};
  };
  RecordingPrinter printer;
  printer.refuse_orientation = true;
  std::intptr_t hdc = 0;
  std::int32_t range = 0, from = 0, to = 0;
  std::int16_t copies = 1;
  bool ptf = false, collate = false;
  EXPECT_TRUE(printing_.cdPrintDlg(hdc, range, false, from, to, false, copies, true, false, ptf,
                                   collate, false, 0, &printer, 0, false, nullptr));
  EXPECT_EQ(printer.log, (std::vector<std::string>{"copies 1", "paper 1", "quality 300"}));
  EXPECT_TRUE(collate);
}

TEST_F(GPrintDialogTest, PageSetupUnitsAndMargins) {
  struct Case {
    bool millimetres = false;
    std::uint32_t unit_flag = 0;
    Margins sent;
  };
  const Case cases[] = {
      {true, 8, {1250, 1000, 1250, 2000}},  // Hundredths of millimetres.
      {false, 4, {12500, 10000, 12500, 20000}},
  };
  for (const Case& c : cases) {
    api_.page_setup_script = [](PageSetupRequest& r) {
      r.margins = {2000, 1000, 500, 0};
      r.has_device = true;
      r.device = {2, 8, 600, 1, 0};
      return DialogOutcome{1, 0};
    };
    GPrintDialog::PageSetup setup;
    setup.units_millimetres = c.millimetres;
    setup.disable_paper = true;
    setup.left_margin = 12.5f;
    setup.top_margin = 10;
    setup.right_margin = 12.5f;
    setup.bottom_margin = 20;
    setup.min_left_margin = 1;
    ASSERT_TRUE(printing_.cdPageSetupDlg2(-1, setup, nullptr, 0xFFFF, true, nullptr));
    const PageSetupRequest& r = api_.page_setup_requests.back();
    EXPECT_EQ(r.flags, c.unit_flag + 512 + 8192);
    EXPECT_EQ(r.margins.left, c.sent.left);
    EXPECT_EQ(r.margins.bottom, c.sent.bottom);
    EXPECT_EQ(r.min_margins.left, c.millimetres ? 100 : 1000);
    const float factor = c.millimetres ? 100.0f : 1000.0f;
    EXPECT_FLOAT_EQ(setup.left_margin, 2000 / factor);
    EXPECT_FLOAT_EQ(setup.right_margin, 500 / factor);
    EXPECT_EQ(setup.paper_size, 8);
    EXPECT_EQ(setup.orientation, 2);
    EXPECT_EQ(setup.print_quality, 600);
    EXPECT_EQ(dialog_.APIReturn(), 0) << "the page-setup call keeps no return value";
  }
}

TEST_F(GPrintDialogTest, WholeNumberPageSetupStartsAtZeroAndRounds) {
  api_.page_setup_script = [](PageSetupRequest& r) {
    EXPECT_EQ(r.margins.left, 0);
    EXPECT_EQ(r.margins.top, 0);
    r.margins = {2600, 1400, 0, 0};  // Thousandths of inches.
    return DialogOutcome{1, 0};
  };
  GPrintDialog::WholePageSetup setup;
  setup.left_margin = 5;
  ASSERT_TRUE(printing_.cdPageSetupDlg(0, setup, nullptr, 0, false, nullptr));
  EXPECT_EQ(setup.left_margin, 3);
  EXPECT_EQ(setup.top_margin, 1);
}

// Hears only the messages that open and close a dialog.
class OpenCloseSink : public DialogEventSink {
 public:
  std::vector<std::string> log;
  std::int32_t InitDialog(WindowHandle hDlg) override {
    log.push_back("InitDialog " + std::to_string(hDlg));
    return 0;
  }
  std::int32_t FileChange(WindowHandle) override { return 0; }
  std::int32_t FolderChange(WindowHandle) override { return 0; }
  std::int32_t TypeChange(WindowHandle) override { return 0; }
  bool ConfirmOK() override { return true; }
  void WMCommand(WindowHandle, std::uintptr_t&, std::intptr_t&) override {}
  void DialogClose() override { log.push_back("DialogClose"); }
  void InitDone(WindowHandle) override {}
};

TEST_F(GPrintDialogTest, HookedPageSetupReachesItsSinkWhileItRuns) {
  HookMessage init;
  init.dialog = 21;
  init.message = kWmInitDialog;
  HookProcedure hook;
  api_.page_setup_script = [&](PageSetupRequest& r) {
    hook = r.hook;
    r.hook(init);
    return DialogOutcome{0, 0};
  };
  OpenCloseSink sink;
  GPrintDialog::PageSetup setup;
  EXPECT_FALSE(printing_.cdPageSetupDlg2(-1, setup, nullptr, 0, true, &sink));
  EXPECT_EQ(sink.log, (std::vector<std::string>{"InitDialog 21"}));
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook(init), 0);
  EXPECT_EQ(sink.log.size(), 1u) << "a message after the call reaches nobody";
}

}  // namespace
}  // namespace kt
