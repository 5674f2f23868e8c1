/*
 * Turns command-line arguments into Options, applies them to a dialog, shows it and writes what
 * happens as lines on standard output. RunDemo drives the sequence: it registers an EventPrinter,
 * sets the properties, shows the dialog for the chosen mode, prints the results and removes the
 * printer. While the dialog runs, the printer reports events and also acts on the dialog, by
 * extending it, centring it or refusing OK.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/c_common_dialog.h"
#include "dialogs/dialog_error.h"

// What both dialog demo programs share: their options, the events they print and the results
// they print, so that the end-to-end scripts read the same lines on both platforms.
namespace kt::demo {

struct Options {
  std::string mode = "open";
  std::string init_dir;
  std::string filename;
  std::string default_ext;
  std::int32_t color = 0;
  std::int32_t copies = 1;
  std::string title = "请选择文件";
  std::string filter =
      "所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.gif;*.bmp;*.dib*|JPEG图像(*.jpg;*."
      "jpeg)|*.jpg;*.jpeg*|GIF图像(*.gif)|*.gif*|位图文件(*.bmp;*.dib)|*.bmp;*.dib|文本(*.txt)|*"
      ".txt";
  std::uint32_t flags = 6148;
  bool hook = true;
  bool frame = true;
  bool cancel_error = true;
  int refuse_ok = 0;  // How many OK presses to refuse first.
};

// Takes arguments of the form --key=value and skips others, including unknown keys; a repeated key
// keeps its last value. Number values must start with a number in range, because the std
// conversions throw otherwise and nothing here catches that.
inline Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const std::size_t equals = arg.find('=');
    if (arg.substr(0, 2) != "--" || equals == std::string_view::npos) {
      continue;
    }
    // The first '=' splits the argument, so a value may contain more of them. For "--mode=save" it
    // is at 6, which gives the key "mode" from 4 characters after the dashes.
    const std::string key(arg.substr(2, equals - 2));
    const std::string value(arg.substr(equals + 1));
    if (key == "mode") {
      options.mode = value;
    } else if (key == "initdir") {
      options.init_dir = value;
    } else if (key == "filename") {
      options.filename = value;
    } else if (key == "color") {
      // Read as 64 bits and then narrowed, so an unsigned spelling works too: 4294967295 becomes
      // -1.
      options.color = static_cast<std::int32_t>(std::stoll(value));
    } else if (key == "copies") {
      options.copies = std::stoi(value);
    } else if (key == "defaultext") {
      options.default_ext = value;
    } else if (key == "title") {
      options.title = value;
    } else if (key == "filter") {
      options.filter = value;
    } else if (key == "flags") {
      options.flags = static_cast<std::uint32_t>(std::stoul(value));
    } else if (key == "hook") {
      // Just "1" turns a switch on; another value, even "true", turns it off.
      options.hook = value == "1";
    } else if (key == "frame") {
      options.frame = value == "1";
    } else if (key == "cancel-error") {
      options.cancel_error = value == "1";
    } else if (key == "refuse-ok") {
      options.refuse_ok = std::stoi(value);
    }
  }
  return options;
}

inline void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  // Flushed line by line, so a script reading through a pipe sees an event while the dialog is
  // still open.
  std::fflush(stdout);
}

// Makes embedded NULs printable, as Say passes a C string and would stop at the first one: "a",
// NUL, "b" becomes "a|b".
inline std::string Visible(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out += c == '\0' ? '|' : c;
  }
  return out;
}

// Prints each event; extends, centres and cleans up as the picture chooser does.
class EventPrinter : public cCommonDialogEvents {
 public:
  // Dialog and options are held by reference and must outlive the printer; the refusal count is a
  // copy that runs down.
  EventPrinter(cCommonDialog& dialog, const Options& options, WindowHandle owner)
      : dialog_(dialog), options_(options), owner_(owner), refusals_left_(options.refuse_ok) {}

  void InitDialog(WindowHandle hDlg) override {
    Say("event InitDialog");
    // The extension comes before centring and measuring, so both see the dialog as it is
    // afterwards.
    if (options_.frame) {
      dialog_.ExtendDialog(hDlg);
    }
    dialog_.CentreDialog(hDlg, owner_ != 0 ? std::optional<WindowHandle>(owner_) : std::nullopt);
    std::int32_t l = 0, t = 0, w = 0, h = 0;
    dialog_.GetDialogSize(hDlg, l, t, w, h);
    Say("dialog-size " + std::to_string(w) + " " + std::to_string(h));
  }
  void FileChange(WindowHandle hDlg) override {
    Say("event FileChange " + dialog_.GetSelFileName(hDlg));
  }
  void FolderChange(WindowHandle) override { Say("event FolderChange"); }
  void TypeChange(WindowHandle) override { Say("event TypeChange"); }
  void ConfirmOK(bool& bCancel) override {
    // With refuse_ok at 2, the first two presses are refused and the third is accepted.
    bCancel = refusals_left_ > 0;
    if (bCancel) {
      --refusals_left_;
    }
    Say(std::string("event ConfirmOK ") + (bCancel ? "refused" : "accepted"));
  }
  void WMCommand(WindowHandle, std::uintptr_t& wParam, std::intptr_t&) override {
    Say("event WMCommand " + std::to_string(wParam));
  }
  void DialogClose() override {
    Say("event DialogClose");
    // Tied to the same option as ExtendDialog, so the clean-up runs only when the frame was asked
    // for.
    if (options_.frame) {
      dialog_.ExtendClean(owner_);
    }
  }

 private:
  cCommonDialog& dialog_;
  const Options& options_;
  WindowHandle owner_;
  int refusals_left_;
};

// Shows the dialog of `options.mode` and prints its results; the exit status.
inline int RunDemo(cCommonDialog& dialog, const Options& options, WindowHandle owner) {
  EventPrinter printer(dialog, options, owner);
  // The dialog gets a pointer to a local object, hence the matching RemoveListener before the
  // return.
  dialog.AddListener(&printer);
  dialog.SethWnd(owner);
  Say("owner " + std::to_string(owner));
  dialog.SetInitDir(options.init_dir);
  dialog.SetFilename(options.filename);
  dialog.SetDefaultExt(options.default_ext);
  dialog.SetColor(options.color);
  dialog.SetCopies(options.copies);
  dialog.SetDialogTitle(options.title);
  dialog.SetCancelError(options.cancel_error);
  dialog.SetFlags(options.flags);
  dialog.SetFilter(options.filter);
  dialog.SetFilterIndex(1);
  dialog.SetHookDialog(options.hook);
  // An exception skips the result lines of the mode itself, but the common results below are still
  // printed after the error line.
  try {
    if (options.mode == "save") {
      dialog.ShowSave();
    } else if (options.mode == "color") {
      dialog.ShowColor();
      Say("result Color=" + std::to_string(dialog.Color()));
    } else if (options.mode == "font") {
      dialog.ShowFont();
      Say("result Font=" + dialog.FontName() + " " + std::to_string(dialog.FontSize()));
    } else if (options.mode == "print") {
      dialog.ShowPrinter();
      Say(std::string("result PrinterDC=") + (dialog.PrinterDC() != 0 ? "set" : "0"));
      Say("result Copies=" + std::to_string(dialog.Copies()));
    } else {
      // "open" and unrecognised modes both end up here.
      dialog.ShowOpen();
    }
  } catch (const DialogError& e) {
    Say("error " + std::to_string(e.number()) + " " + e.source() + " " + e.description());
  } catch (const std::exception& e) {
    Say(std::string("error ") + e.what());
  }
  Say("result Filename=" + dialog.Filename());
  Say("result FileTitle=" + dialog.FileTitle());
  Say("result FilterIndex=" + std::to_string(dialog.FilterIndex()));
  Say("result Filter=" + Visible(dialog.Filter()));
  Say("result flags=" + std::to_string(dialog.flags()));
  std::string dir;
  std::vector<std::string> files;
  std::int32_t count = 0;
  dialog.ParseMultiFileName(dir, files, count);
  std::string names;
  for (const std::string& file : files) {
    // Joins the names with commas and no leading one, as in "a.jpg,b.jpg".
    names += (names.empty() ? "" : ",") + file;
  }
  Say("result Parsed dir=" + dir + " files=" + names + " count=" + std::to_string(count));
  dialog.RemoveListener(&printer);
  // The status is 0 even after a caught error, so a caller has to look for the "error" line.
  return 0;
}

}  // namespace kt::demo
