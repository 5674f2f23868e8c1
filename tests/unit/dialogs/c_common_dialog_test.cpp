/*
 * Drives cCommonDialog against a recording fake of the platform, so no real dialog opens. A test
 * sets properties, gives api_ a script that plays the dialog, calls a Show method, and then checks
 * the recorded request, the events in listener_ and the results left in the object. A script that
 * returns {1, 0} stands for an accepted dialog and {0, 0} for a cancelled one. The window tests
 * call a Show method first, because the kind of dialog shown last decides which window the later
 * calls act on.
 */
#include "dialogs/c_common_dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/dialog_error.h"
#include "dialogs/dialog_text.h"
#include "fakes/recording_dialog_api.h"
#include "platform/dialog_frame.h"

namespace kt {
namespace {

using namespace std::string_literals;

using testing::RecordingDialogApi;

constexpr WindowHandle kHookWindow = 11;    // The hook's child dialog.
constexpr WindowHandle kDialogWindow = 10;  // The file dialog the user sees.
constexpr WindowHandle kOwner = 500;

// Logs every event it hears; optionally refuses OK or throws from FileChange.
class RecordingListener : public cCommonDialogEvents {
 public:
  std::vector<std::string> log;
  bool refuse_ok = false;
  bool throw_on_file_change = false;

  void InitDialog(WindowHandle hDlg) override { log.push_back("InitDialog " + Text(hDlg)); }
  void FileChange(WindowHandle hDlg) override {
    // Logged before the throw, so the log proves that the event arrived even when the handler
    // fails.
    log.push_back("FileChange " + Text(hDlg));
    if (throw_on_file_change) {
      throw std::runtime_error("preview failed");
    }
  }
  void FolderChange(WindowHandle hDlg) override { log.push_back("FolderChange " + Text(hDlg)); }
  void TypeChange(WindowHandle hDlg) override { log.push_back("TypeChange " + Text(hDlg)); }
  void ConfirmOK(bool& bCancel) override {
    log.push_back("ConfirmOK");
    // Written on both paths, so an accepting listener sets false explicitly instead of relying on
    // the caller's value.
    bCancel = refuse_ok;
  }
  void WMCommand(WindowHandle hDlg, std::uintptr_t& wParam, std::intptr_t& lParam) override {
    log.push_back("WMCommand " + Text(hDlg) + " " + std::to_string(wParam) + " " +
                  std::to_string(lParam));
  }
  void DialogClose() override { log.push_back("DialogClose"); }

 private:
  static std::string Text(WindowHandle h) { return std::to_string(h); }
};

// Records only what is asked of the frame itself. Moves and parent changes of its window, handle
// 900, go through the platform and appear in api_.window_calls instead.
class RecordingFrame : public DialogFrame {
 public:
  std::vector<std::string> log;
  WindowHandle FrameWindow() override { return 900; }
  void SetFrameVisible(bool visible) override { log.push_back(visible ? "shown" : "hidden"); }
  void MoveFrameInForm(int left, int top) override {
    log.push_back("home " + std::to_string(left) + "," + std::to_string(top));
  }
};

// Builds a message as the hook's child dialog receives it, with the file dialog as the sender of
// the notification. The code matters only for kWmNotify; other messages leave it at 0.
HookMessage Message(std::uint32_t message, std::int32_t code = 0) {
  HookMessage m;
  m.dialog = kHookWindow;
  m.message = message;
  m.notify.code = code;
  m.notify.from = kDialogWindow;
  return m;
}

class CommonDialogTest : public ::testing::Test {
 protected:
  CommonDialogTest() {
    dialog_.AddListener(&listener_);
    // The hook window names the dialog window as its parent, which is how a call given handle 11
    // ends up acting on handle 10. The dialog measures 500x350 on the screen, and the 490 in its
    // second rectangle later fixes where the preview frame goes.
    api_.windows[kHookWindow] = {kDialogWindow, {0, 0, 0, 0}, {0, 0, 0, 0}};
    api_.windows[kDialogWindow] = {0, {100, 100, 600, 450}, {0, 0, 490, 420}};
  }

  // A dialog that delivers `messages` to its hook, then ends with `outcome`.
  void ScriptOpen(const std::vector<HookMessage>& messages, DialogOutcome outcome = {0, 0}) {
    // The messages and the outcome are captured by value, because the script runs in a later
    // ShowOpen, after the arguments of ScriptOpen are gone.
    api_.open_script = [this, messages, outcome](FileDialogRequest& r) {
      for (const HookMessage& m : messages) {
        // -999 marks a request that carried no hook, so a missing hook cannot pass for a hook that
        // returned 0.
        returns_.push_back(r.hook ? r.hook(m) : -999);
      }
      return outcome;
    };
  }

  // Declared before dialog_, since members are built in declaration order and dialog_ receives
  // api_ in its constructor, once for each of its three platform parameters.
  RecordingDialogApi api_;
  cCommonDialog dialog_{api_, api_, api_};
  RecordingListener listener_;
  std::vector<std::intptr_t> returns_;
};

TEST_F(CommonDialogTest, ShowOpenWithTheChoosersFlags) {
  // 6148 is 4096 + 2048 + 4. The request keeps 4096 and 4, loses 2048 and gains 524320.
  dialog_.SetFlags(6148);
  dialog_.SetHookDialog(true);
  dialog_.SethWnd(kOwner);
  dialog_.SetFilterIndex(0);
  dialog_.SetFilter("Pictures|*.jpg");
  dialog_.SetInitDir("C:\\");
  dialog_.SetDialogTitle("请选择文件");
  dialog_.SetFilename("cat.jpg");
  dialog_.ShowOpen();
  ASSERT_EQ(api_.open_requests.size(), 1u);
  const FileDialogRequest& r = api_.open_requests[0];
  // Single selection, hidden read-only box, file must exist, hooked; 2048 is not passed on.
  EXPECT_EQ(r.flags, 4096u + 4u + 524320u);
  EXPECT_NE(r.hook, nullptr);
  EXPECT_EQ(r.owner, kOwner);
  EXPECT_EQ(r.filter_index, 1) << "index 0 is shown as the first filter";
  EXPECT_EQ(r.title, "请选择文件");
  EXPECT_EQ(r.initial_dir, "C:\\");
  // The request carries the name in a buffer, so the comparison stops at the first NUL.
  EXPECT_EQ(TrimAtNull(r.file_buffer), "cat.jpg");
}

// No script is set, so the fake ends the dialog as cancelled. The cancel clears the filter and the
// flags along with the names, and the filter index then tells the two file dialogs apart: -1 after
// an open, 0 after a save.
TEST_F(CommonDialogTest, CancelledOpenLeavesEmptyResultsAndRaisesNothing) {
  dialog_.SetFilename("cat.jpg");
  dialog_.SetFileTitle("cat");
  dialog_.SetFilter("A|*.a");
  dialog_.SetFlags(4);
  EXPECT_NO_THROW(dialog_.ShowOpen());
  EXPECT_EQ(dialog_.Filename(), "");
  EXPECT_EQ(dialog_.FileTitle(), "");
  EXPECT_EQ(dialog_.FilterIndex(), -1);
  EXPECT_EQ(dialog_.Filter(), "");
  EXPECT_EQ(dialog_.flags(), 0u);

  EXPECT_NO_THROW(dialog_.ShowSave());
  EXPECT_EQ(dialog_.FilterIndex(), 0);
}

TEST_F(CommonDialogTest, CancelErrorMakesACancelRaise20001) {
  dialog_.SetCancelError(true);
  // Takes each Show call as a callable, so one check of number and source serves the four dialogs.
  // ADD_FAILURE does not stop the test, and the remaining dialogs are still tried.
  const auto expect_cancel_error = [&](auto&& show) {
    try {
      show();
      ADD_FAILURE() << "no error";
    } catch (const DialogError& e) {
      EXPECT_EQ(e.number(), 20001);
      EXPECT_EQ(e.source(), "KorvelTavio.cCommonDialog");
    }
  };
  expect_cancel_error([&] { dialog_.ShowOpen(); });
  // Runs after the open, so the filter index checked below is the 0 that a cancelled save leaves,
  // not the -1 of an open.
  expect_cancel_error([&] { dialog_.ShowSave(); });
  expect_cancel_error([&] { dialog_.ShowColor(); });
  expect_cancel_error([&] { dialog_.ShowFont(); });
  // The results are cleared before the error leaves.
  EXPECT_EQ(dialog_.FilterIndex(), 0);
  // The print dialog raises nothing on a false result.
  EXPECT_NO_THROW(dialog_.ShowPrinter());
}

TEST_F(CommonDialogTest, FailedDialogRaisesTheExtendedErrorOr13450) {
  struct Case {
    DialogOutcome outcome;
    std::int32_t number = 0;
  };
  // The number is a bitwise OR, not a sum: 0x3003 | 13450 is 13451, and 2 | 13450 is 13450 again
  // because that bit is already set. The outcome {5, 0} has no extended error but is neither
  // accepted nor cancelled, so it raises plain 13450. CancelError stays false here, so a failure
  // raises without it.
  const Case cases[] = {{{0, 0x3003}, 0x3003 | 13450}, {{0, 2}, 2 | 13450}, {{5, 0}, 13450}};
  for (const Case& c : cases) {
    api_.open_script = [&](FileDialogRequest&) { return c.outcome; };
    try {
      dialog_.ShowOpen();
      ADD_FAILURE() << "no error";
    } catch (const DialogError& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_EQ(e.source(), "KorvelTavio.cCommonDialog");
      EXPECT_EQ(e.description(), "");
    }
    EXPECT_EQ(dialog_.Filename(), "");
  }
}

TEST_F(CommonDialogTest, TemplateBitIsDroppedWithoutAModule) {
  dialog_.SetFlags(64);
  dialog_.ShowOpen();
  EXPECT_EQ(api_.open_requests.back().flags & 64, 0u);
  // Set again because the cancelled open before it cleared the flags.
  dialog_.SetFlags(64);
  dialog_.SethInstance(3);
  dialog_.SetTemplateName(12);
  dialog_.ShowOpen();
  EXPECT_EQ(api_.open_requests.back().flags & 64, 64u);
  EXPECT_EQ(api_.open_requests.back().instance, 3);
  EXPECT_EQ(api_.open_requests.back().template_name, 12);
}

TEST_F(CommonDialogTest, MultipleSelectionReadsRunTogetherAndParsesApart) {
  api_.open_script = [](FileDialogRequest& r) {
    // The s suffix keeps the embedded NULs; as a plain C string the text would end after the
    // folder. Filename() drops the NULs and so runs the parts together, while ParseMultiFileName
    // still finds the boundaries in the stored text.
    PadWithNuls("C:\\pics\0a.jpg\0b.jpg\0"s, 8192, r.file_buffer);
    r.flags |= 0;
    return DialogOutcome{1, 0};
  };
  dialog_.SetFlags(512);
  dialog_.ShowOpen();
  EXPECT_EQ(dialog_.Filename(), "C:\\picsa.jpgb.jpg");
  std::string dir;
  std::vector<std::string> files;
  std::int32_t count = 0;
  dialog_.ParseMultiFileName(dir, files, count);
  EXPECT_EQ(dir, "C:\\pics");
  EXPECT_EQ(files, (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(count, 2);
}

TEST_F(CommonDialogTest, ParseMultiFileNameCases) {
  struct Case {
    const char* name;
    std::string stored;
    std::string dir;
    std::vector<std::string> files;
  };
  // A text without NULs is split at its last backslash, so "C:\\" gives the folder "C:" and an
  // empty name, but a backslash in first place does not split. A text with NULs is split at those
  // instead: the first part is the folder when names follow, and a single part is the file itself
  // with its full path. Trailing NULs add no empty names.
  const Case cases[] = {
      {"full path", "C:\\pics\\cat.jpg", "C:\\pics", {"cat.jpg"}},
      {"name alone", "cat.jpg", "", {"cat.jpg"}},
      {"backslash first", "\\cat.jpg", "", {"\\cat.jpg"}},
      {"folder ending in a backslash", "C:\\", "C:", {""}},
      {"three names", "D:\\x\0a\0b\0c\0\0\0"s, "D:\\x", {"a", "b", "c"}},
      {"selection of one", "D:\\x\\a.wav\0\0\0"s, "", {"D:\\x\\a.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog_.SetFilename(c.stored);
    std::string dir;
    std::vector<std::string> files;
    std::int32_t count = 0;
    dialog_.ParseMultiFileName(dir, files, count);
    EXPECT_EQ(dir, c.dir);
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(count, static_cast<std::int32_t>(c.files.size()));
  }
}

// The three arguments are read as well as written. With a folder, a file and a count already
// there, the folder part "D:\\x" is appended like a name, the old folder stays, and the count goes
// from 1 to 1 + 3 = 4.
TEST_F(CommonDialogTest, ParseMultiFileNameContinuesFromWhatIsPassedIn) {
  dialog_.SetFilename("D:\\x\0a\0b\0\0"s);
  std::string dir = "kept";
  std::vector<std::string> files = {"earlier"};
  std::int32_t count = 1;
  dialog_.ParseMultiFileName(dir, files, count);
  EXPECT_EQ(dir, "kept");
  EXPECT_EQ(files, (std::vector<std::string>{"earlier", "D:\\x", "a", "b"}));
  EXPECT_EQ(count, 4);
}

TEST_F(CommonDialogTest, HookRoutesMessagesToEvents) {
  struct Case {
    const char* name;
    HookMessage message;
    std::vector<std::string> events;
    std::intptr_t returned;
  };
  // wparam and lparam get different values, so the expected text "11 1 77" would show them
  // swapped.
  HookMessage command = Message(kWmCommand);
  command.wparam = 1;
  command.lparam = 77;
  const Case cases[] = {
      {"initialising", Message(kWmInitDialog), {"InitDialog 11"}, 0},
      {"selection", Message(kWmNotify, kCdnSelChange), {"FileChange 11"}, 0},
      {"folder", Message(kWmNotify, kCdnFolderChange), {"FolderChange 11"}, 0},
      {"type", Message(kWmNotify, kCdnTypeChange), {"TypeChange 11"}, 0},
      {"OK accepted", Message(kWmNotify, kCdnFileOk), {"ConfirmOK"}, 0},
      {"command", command, {"WMCommand 11 1 77"}, 0},
      {"destroyed", Message(kWmDestroy), {"DialogClose"}, 0},
      {"initialisation done", Message(kWmNotify, kCdnInitDone), {}, 0},
      {"share violation", Message(kWmNotify, kCdnShareViolation), {}, 0},
      {"help", Message(kWmNotify, kCdnHelp), {}, 0},
      {"other message", Message(15), {}, 0},
  };
  // Set once for the whole loop: hooking is a property of its own and outlasts the calls, although
  // a cancelled open clears the flags.
  dialog_.SetHookDialog(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener and the returned values belong to the fixture, so without clearing them each
    // case would also see the events of the cases before it.
    listener_.log.clear();
    returns_.clear();
    ScriptOpen({c.message});
    dialog_.ShowOpen();
    EXPECT_EQ(listener_.log, c.events);
    EXPECT_EQ(returns_, (std::vector<std::intptr_t>{c.returned}));
  }
  // An accepted OK leaves the dialog's message result at 0.
  EXPECT_EQ(api_.message_results.at(kHookWindow), 0);
}

// A refusal has to arrive in two places: the hook returns 1, and 1 is stored as the message result
// of the hook window, not of the dialog around it.
TEST_F(CommonDialogTest, RefusedOkSetsTheMessageResult) {
  listener_.refuse_ok = true;
  dialog_.SetHookDialog(true);
  ScriptOpen({Message(kWmNotify, kCdnFileOk)});
  dialog_.ShowOpen();
  EXPECT_EQ(returns_, (std::vector<std::intptr_t>{1}));
  EXPECT_EQ(api_.message_results.at(kHookWindow), 1);
}

TEST_F(CommonDialogTest, HookReachesTheEventsOnlyDuringAHookedCall) {
  dialog_.SetHookDialog(true);
  ScriptOpen({Message(kWmInitDialog)});
  dialog_.ShowOpen();
  EXPECT_EQ(listener_.log, (std::vector<std::string>{"InitDialog 11"}));
  // A late message after the call, through the procedure the request carried, reaches nobody.
  const HookProcedure late = api_.open_requests.back().hook;
  // The procedure is held as a copy, since the next ShowOpen adds to open_requests. The assertion
  // ends the test before an empty procedure could be called.
  ASSERT_NE(late, nullptr);
  listener_.log.clear();
  EXPECT_EQ(late(Message(kWmInitDialog)), 0);
  EXPECT_TRUE(listener_.log.empty());

  // Nor does it during a later call that is not hooked.
  dialog_.SetHookDialog(false);
  // The old procedure is called while a dialog is open, but one shown without a hook. This shows
  // that it takes a hooked call, and not just an open dialog, for messages to reach the events.
  api_.open_script = [&](FileDialogRequest&) {
    late(Message(kWmInitDialog));
    return DialogOutcome{0, 0};
  };
  dialog_.ShowOpen();
  EXPECT_TRUE(listener_.log.empty());
  EXPECT_EQ(api_.open_requests.back().hook, nullptr);
}

TEST_F(CommonDialogTest, HookIsLetGoWhenTheDialogCallThrows) {
  dialog_.SetHookDialog(true);
  // The return type is spelled out because the body only throws; it would otherwise be deduced as
  // void, which does not fit a script that has to return an outcome.
  api_.open_script = [](FileDialogRequest&) -> DialogOutcome {
    throw std::runtime_error("dialog broke");
  };
  EXPECT_THROW(dialog_.ShowOpen(), std::runtime_error);
  // The request was recorded before the script threw, so its hook can still be called. It must
  // find nobody, which shows that the connection is undone on the exception path as well.
  EXPECT_EQ(api_.open_requests.back().hook(Message(kWmInitDialog)), 0);
  EXPECT_TRUE(listener_.log.empty());
}

TEST_F(CommonDialogTest, ErrorInAnEventHandlerEndsOnlyThatHookCall) {
  listener_.throw_on_file_change = true;
  dialog_.SetHookDialog(true);
  ScriptOpen({Message(kWmNotify, kCdnSelChange), Message(kWmDestroy)});
  EXPECT_NO_THROW(dialog_.ShowOpen());
  // Both calls return 0 and the second message still reaches the listener, so the exception ends
  // neither the dialog nor the hooking.
  EXPECT_EQ(returns_, (std::vector<std::intptr_t>{0, 0}));
  EXPECT_EQ(listener_.log, (std::vector<std::string>{"FileChange 11", "DialogClose"}));
}

TEST_F(CommonDialogTest, EveryDialogHooksItsMessagesToTheEvents) {
  dialog_.SetHookDialog(true);
  // An empty hook is skipped, so a script can offer a message to each hook of a request whether or
  // not it is filled in.
  const auto deliver = [](const HookProcedure& hook, const HookMessage& message) {
    if (hook) {
      hook(message);
    }
    return DialogOutcome{0, 0};
  };
  api_.open_script = [&](FileDialogRequest& r) { return deliver(r.hook, Message(kWmDestroy)); };
  // Open and save take the same request type, so one script serves both.
  api_.save_script = api_.open_script;
  api_.color_script = [&](ColorRequest& r) { return deliver(r.hook, Message(kWmDestroy)); };
  api_.font_script = [&](FontRequest& r) { return deliver(r.hook, Message(kWmDestroy)); };
  // The print dialog's own hook closes, the setup dialog's initialises: each is told apart.
  api_.print_script = [&](PrintRequest& r) {
    deliver(r.hook, Message(kWmDestroy));
    return deliver(r.setup_hook, Message(kWmInitDialog));
  };
  struct Case {
    const char* name;
    std::uint32_t flags;
    void (cCommonDialog::*show)();
    std::vector<std::string> events;
  };
  // The last two cases run the same method and the same script, which offers a message to both
  // hooks. A single event is expected each time, so only one hook may reach the listener: flag 64
  // moves it from the print dialog, heard as DialogClose, to the setup dialog, heard as
  // InitDialog.
  const Case cases[] = {
      {"open", 0, &cCommonDialog::ShowOpen, {"DialogClose"}},
      {"save", 0, &cCommonDialog::ShowSave, {"DialogClose"}},
      {"colour", 0, &cCommonDialog::ShowColor, {"DialogClose"}},
      {"font", 0, &cCommonDialog::ShowFont, {"DialogClose"}},
      {"print", 0, &cCommonDialog::ShowPrinter, {"DialogClose"}},
      {"print setup", 64, &cCommonDialog::ShowPrinter, {"InitDialog 11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener_.log.clear();
    dialog_.SetFlags(c.flags);
    (dialog_.*c.show)();
    EXPECT_EQ(listener_.log, c.events);
  }
}

TEST_F(CommonDialogTest, ShowColorTranslatesTheStartColour) {
  api_.translated_colors[0x8000000F] = 0xF0F0F0;
  // The cast is needed because 0x8000000F does not fit a positive 32-bit signed number; the
  // property holds it as a negative one with the same bits.
  dialog_.SetColor(static_cast<std::int32_t>(0x8000000Fu));
  api_.color_script = [](ColorRequest& r) {
    r.color = 0x0000FF;
    return DialogOutcome{1, 0};
  };
  dialog_.ShowColor();
  // The script overwrote r.color, yet the recorded request still shows the starting colour,
  // because the fake records a request before it runs the script. The chosen colour is read from
  // the object instead.
  EXPECT_EQ(api_.color_requests.back().color, 0xF0F0F0u);
  EXPECT_EQ(api_.color_requests.back().flags, 257u) << "flags are not read";
  EXPECT_EQ(dialog_.Color(), 0x0000FF);

  // An untranslatable colour starts as -1; a cancel keeps Color.
  dialog_.SetColor(0x7F000000);
  // Without a script the fake is back to a cancel, so the property must keep the value set just
  // above.
  api_.color_script = nullptr;
  dialog_.ShowColor();
  EXPECT_EQ(api_.color_requests.back().color, 0xFFFFFFFFu);
  EXPECT_EQ(dialog_.Color(), 0x7F000000);
}

TEST_F(CommonDialogTest, ShowPrinterSetsCopiesOnlyWhenAccepted) {
  dialog_.SetCopies(2);
  dialog_.SetFlags(2);  // Page numbers allowed.
  dialog_.ShowPrinter();
  // With 2 in the flags the request must not carry 8. This call is cancelled, so the copies stay
  // at 2 until the accepted call below brings 5.
  EXPECT_EQ(api_.print_requests.back().flags & 8, 0u);
  EXPECT_EQ(dialog_.Copies(), 2);
  api_.print_script = [](PrintRequest& r) {
    r.flags |= 16;
    r.copies = 5;
    return DialogOutcome{1, 0};
  };
  dialog_.ShowPrinter();
  EXPECT_EQ(dialog_.Copies(), 5);
}

TEST_F(CommonDialogTest, ShowHelp) {
  dialog_.SetHelpFile("tavio.hlp");
  dialog_.SethWnd(kOwner);
  // Both commands are refused before the help engine is called, which the empty help_calls
  // confirms after the loop. SetHelpPosition is the way to send 515, since that command needs a
  // data record with it.
  for (const std::uint32_t command : {513u, 515u}) {
    dialog_.SetHelpCommand(command);
    try {
      dialog_.ShowHelp();
      ADD_FAILURE() << "no error";
    } catch (const DialogError& e) {
      EXPECT_EQ(e.number(), 13705);
      EXPECT_EQ(e.description(), "Invalid WinHelp Command Passed to ShowHelp function.");
      EXPECT_EQ(e.source(), "KorvelTavio.cCommonDialog");
    }
  }
  EXPECT_TRUE(api_.help_calls.empty());

  dialog_.SetHelpCommand(3);
  EXPECT_NO_THROW(dialog_.ShowHelp());
  ASSERT_EQ(api_.help_calls.size(), 1u);
  EXPECT_EQ(api_.help_calls[0].owner, kOwner);
  EXPECT_EQ(api_.help_calls[0].file, "tavio.hlp");
  EXPECT_EQ(api_.help_calls[0].command, 3u);

  // Makes the help engine itself fail. The error then carries the platform's number and its text
  // for that number, not 13705.
  api_.help_error = 2;
  try {
    dialog_.ShowHelp();
    ADD_FAILURE() << "no error";
  } catch (const DialogError& e) {
    EXPECT_EQ(e.number(), 2);
    EXPECT_EQ(e.description(), "error text 2");
    EXPECT_EQ(e.source(), "KorvelTavio.cCommonDialog");
  }
}

TEST_F(CommonDialogTest, SetHelpPositionHandsTheHelpEngineAWindowRecord) {
  dialog_.SetHelpFile("tavio.hlp");
  api_.help_data_size = 26;
  dialog_.SetHelpPosition(10, 20, 300, 400, 2);
  ASSERT_EQ(api_.help_calls.size(), 1u);
  EXPECT_EQ(api_.help_calls[0].command, 515u);
  // Six 32-bit numbers, low byte first, and two zero bytes: 6 * 4 + 2 = 26, which is also the
  // first number. Then come 10, 20, 300 as 44 + 1 * 256, 400 as 144 + 1 * 256, and 2.
  const std::vector<unsigned char> expected = {26, 0, 0, 0,   10, 0, 0, 0, 20, 0, 0, 0, 44,
                                               1,  0, 0, 144, 1,  0, 0, 2, 0,  0, 0, 0, 0};
  EXPECT_EQ(api_.help_calls[0].data, expected);
  EXPECT_TRUE(api_.blocks.empty()) << "the block is freed after the call";
  ASSERT_EQ(api_.freed.size(), 1u);
}

TEST_F(CommonDialogTest, LibraryLoading) {
  // With no module loaded there is nothing to close, and the call must not reach the platform.
  dialog_.cdFreeLibrary();
  EXPECT_TRUE(api_.closed_modules.empty());
  api_.modules["templates.dll"] = 0x400000;
  dialog_.cdLoadLibrary("templates.dll");
  EXPECT_EQ(dialog_.hInstance(), 0x400000);
  dialog_.cdFreeLibrary();
  EXPECT_EQ(api_.closed_modules, (std::vector<std::intptr_t>{0x400000}));
  // Freeing closes the module but leaves the old handle readable; a load that fails sets it to 0.
  EXPECT_EQ(dialog_.hInstance(), 0x400000);
  dialog_.cdLoadLibrary("missing.dll");
  EXPECT_EQ(dialog_.hInstance(), 0);
}

TEST_F(CommonDialogTest, GetSelFileNameAsksTheDialogWindow) {
  api_.selected_path_buffer = "C:\\pics\\cat.jpg";
  // Called with the hook's child window, but the question goes to its parent, the file dialog.
  EXPECT_EQ(dialog_.GetSelFileName(kHookWindow), "C:\\pics\\cat.jpg");
  EXPECT_EQ(api_.selected_path_asked_of, (std::vector<WindowHandle>{kDialogWindow}));
  // A buffer the dialog filled to the end without a NUL gives nothing.
  api_.selected_path_buffer = std::string(260, 'x');
  EXPECT_EQ(dialog_.GetSelFileName(kHookWindow), "");
}

TEST_F(CommonDialogTest, PropertiesKeepTheirValues) {
  cCommonDialog fresh(api_, api_, api_);
  // A new object starts at 1, unlike the -1 or 0 that a cancelled file dialog leaves behind.
  EXPECT_EQ(fresh.FilterIndex(), 1);
  EXPECT_FALSE(fresh.CancelError());
  EXPECT_EQ(fresh.flags(), 0u);
  fresh.SetFontBold(true);
  fresh.SetFontSize(14);
  fresh.SetFontName("宋体");
  EXPECT_TRUE(fresh.FontBold());
  EXPECT_EQ(fresh.FontSize(), 14);
  // Bold has no storage apart from the font: it shows as weight 700 in the font record.
  EXPECT_EQ(fresh.Font().weight, 700);
  EXPECT_EQ(fresh.FontName(), "宋体");
  EXPECT_EQ(fresh.CustomColor(16), -1);
  fresh.SetFilename("a\0b"s);
  // NULs are dropped when the name is read, just as for a multiple selection.
  EXPECT_EQ(fresh.Filename(), "ab");
}

// The dialog window model: the hook window kHookWindow inside the dialog kDialogWindow.
class WindowOperationsTest : public CommonDialogTest {
 protected:
  // The open is cancelled, which is enough: the object remembers that a file dialog was shown
  // last. Calls recorded up to then are cleared, so a test sees only its own.
  void MakeFileDialog() {
    // Any file dialog sets the object's file-dialog state.
    dialog_.ShowOpen();
    api_.window_calls.clear();
  }
  // Replaces only the outer rectangle and keeps the parent and the second rectangle from the
  // fixture.
  void SetDialogRect(DialogRect rect) { api_.windows[kDialogWindow].rect = rect; }
};

TEST_F(WindowOperationsTest, CentreDialogCases) {
  struct Case {
    const char* name;
    DialogRect dialog;
    std::optional<WindowHandle> centre_to;
    std::optional<DialogRect> work_area;
    std::string position;
  };
  constexpr WindowHandle kSmall = 600;
  constexpr WindowHandle kLow = 601;
  // Never entered in api_.windows, so the platform has no rectangle for it.
  constexpr WindowHandle kGone = 602;
  api_.windows[kSmall] = {0, {300, 200, 500, 300}, {}};
  api_.windows[kLow] = {0, {0, 600, 400, 900}, {}};
  const DialogRect dialog{0, 0, 400, 300};
  const DialogRect huge{0, 0, 1200, 900};
  const std::string flags = " flags 533";
  // A position is the area's start plus half the difference in size: 300 + (200 - 400) / 2 = 200
  // in the first case. The result is then kept on the 1024x768 screen, with the bottom edge no
  // lower than 750: 600 becomes 750 - 300 = 450. A left edge of -550 becomes 0, but the right edge
  // takes precedence over the left, so the 1200 wide dialog starts at 1024 - 1200 = -176.
  const Case cases[] = {
      {"small centring window", dialog, kSmall, std::nullopt, "200,100"},
      {"no window: the work area", dialog, std::nullopt, DialogRect{0, 0, 1024, 728}, "312,214"},
      {"window that is gone: the work area", dialog, kGone, DialogRect{0, 40, 1024, 768},
       "312,254"},
      {"no window, no work area: the screen", dialog, std::nullopt, std::nullopt, "312,234"},
      {"odd difference rounds toward zero",
       {0, 0, 401, 301},
       std::nullopt,
       DialogRect{0, 0, 1024, 768},
       "311,233"},
      {"near the bottom edge", dialog, kLow, std::nullopt, "0,450"},
      {"centring window left of the screen", dialog, std::nullopt, DialogRect{-800, 0, 100, 768},
       "0,234"},
      {"larger than the screen", huge, std::nullopt, std::nullopt, "-176,-150"},
  };
  MakeFileDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.window_calls.clear();
    SetDialogRect(c.dialog);
    api_.work_area = c.work_area;
    dialog_.CentreDialog(kHookWindow, c.centre_to);
    ASSERT_EQ(api_.window_calls.size(), 1u);
    EXPECT_EQ(api_.window_calls[0], "position 10 " + c.position + flags);
  }
}

// An area without width and height gives nothing to centre in, so the dialog stays where it is.
TEST_F(WindowOperationsTest, CentreDialogDoesNothingForAnEmptyArea) {
  MakeFileDialog();
  api_.work_area = DialogRect{0, 0, 0, 0};
  dialog_.CentreDialog(kHookWindow, std::nullopt);
  EXPECT_TRUE(api_.window_calls.empty());
}

// After a colour dialog the hook window is the dialog itself, so its own rectangle counts: 105 - 5
// = 100 by 56 - 6 = 50. After a save the same handle leads to its parent, which measures 500x350.
TEST_F(WindowOperationsTest, OtherDialogsAreTheirOwnWindow) {
  dialog_.ShowColor();
  api_.windows[kHookWindow].rect = {5, 6, 105, 56};
  std::int32_t l = 0, t = 0, w = 0, h = 0;
  dialog_.GetDialogSize(kHookWindow, l, t, w, h);
  EXPECT_EQ((std::vector<std::int32_t>{l, t, w, h}), (std::vector<std::int32_t>{5, 6, 100, 50}));
  dialog_.ShowSave();
  dialog_.GetDialogSize(kHookWindow, l, t, w, h);
  EXPECT_EQ((std::vector<std::int32_t>{l, t, w, h}),
            (std::vector<std::int32_t>{100, 100, 500, 350}));
}

TEST_F(WindowOperationsTest, ExtendDialogWidensAndTakesTheFrameIn) {
  RecordingFrame frame;
  dialog_.SetPreviewFrame(&frame);
  MakeFileDialog();
  dialog_.ExtendDialog(kHookWindow);
  // Widening adds 145 to the width and takes 20 off the height: 500x350 becomes 645x330. The
  // frame's window is first made a child of the dialog, so that its position counts from the
  // dialog, and lands at 490 - 1 = 489.
  EXPECT_EQ(api_.window_calls, (std::vector<std::string>{
                                   "move 10 100,100 645x330 norepaint",
                                   "parent 900 10",
                                   "move 900 489,6 140x215 norepaint",
                               }));
  EXPECT_EQ(frame.log, (std::vector<std::string>{"shown"}));

  // The dialog is centred, then lays itself out again: the size comes back, not the place.
  dialog_.CentreDialog(kHookWindow, std::nullopt);
  // Plays the dialog's second layout: it stands at the centred place, (1024 - 645) / 2 = 189 and
  // (768 - 330) / 2 = 219, but is 500x350 again. InitDone has to bring back 645x330 without moving
  // it.
  api_.windows[kDialogWindow].rect = {189, 219, 689, 569};
  api_.window_calls.clear();
  listener_.log.clear();
  dialog_.InitDone(kHookWindow);
  EXPECT_EQ(api_.window_calls, (std::vector<std::string>{"move 10 189,219 645x330 norepaint"}));
  EXPECT_TRUE(listener_.log.empty());

  api_.window_calls.clear();
  // Hands the frame's window back to the owner, then hides the frame and moves it to its resting
  // place. The widened size is forgotten too, which is why InitDone does nothing afterwards.
  dialog_.ExtendClean(kOwner);
  EXPECT_EQ(api_.window_calls, (std::vector<std::string>{"parent 900 500"}));
  EXPECT_EQ(frame.log, (std::vector<std::string>{"shown", "hidden", "home -300,0"}));
  // After the clean-up a late layout pass changes nothing.
  api_.window_calls.clear();
  dialog_.InitDone(kHookWindow);
  EXPECT_TRUE(api_.window_calls.empty());
}

// The window manager answers a move or a resize in its own time, so the dialog may still
// report its earlier rectangle: what it was given counts.
TEST_F(WindowOperationsTest, CentreDialogCentresTheWidenedSize) {
  api_.screen = {1920, 1080};
  api_.work_area = DialogRect{0, 0, 1920, 1080};
  MakeFileDialog();
  dialog_.ExtendDialog(kHookWindow);
  // Puts the old rectangle back, as if the widening had not been answered yet. Centring by the
  // reported width would give (1920 - 500) / 2 = 710, but 637 comes from the widened 645.
  SetDialogRect({100, 100, 600, 450});
  api_.window_calls.clear();
  dialog_.CentreDialog(kHookWindow, std::nullopt);
  // Undone once more after the centring, so InitDone has to use the place it was given, 637,375,
  // and not the reported 100,100.
  SetDialogRect({100, 100, 600, 450});
  dialog_.InitDone(kHookWindow);
  EXPECT_EQ(api_.window_calls, (std::vector<std::string>{
                                   "position 10 637,375 flags 533",
                                   "move 10 637,375 645x330 norepaint",
                               }));
}

// GTK maps its file chooser as large as a 1024 x 768 screen. Widened, it is wider than the
// screen: it hangs off the left edge, and the preview frame in its strip stays on the screen,
// also when the window manager has answered neither the widening nor the centring yet.
TEST_F(WindowOperationsTest, AChooserWiderThanTheScreenKeepsItsPreviewOnIt) {
  constexpr WindowHandle kPanel = 700;
  api_.windows[kPanel] = {0, {646, 390, 1024, 768}, {}};
  RecordingFrame frame;
  dialog_.SetPreviewFrame(&frame);
  MakeFileDialog();
  api_.windows[kDialogWindow] = {0, {0, 0, 1024, 768}, {0, 0, 1022, 743}};
  dialog_.ExtendDialog(kHookWindow);
  SetDialogRect({0, 0, 1024, 768});
  dialog_.CentreDialog(kHookWindow, kPanel);
  SetDialogRect({0, 0, 1024, 768});
  dialog_.InitDone(kHookWindow);
  // The widened size is 1024 + 145 = 1169 by 768 - 20 = 748. Centred on the panel it would pass
  // the right and bottom edges, so it moves to 1024 - 1169 = -145 and 750 - 748 = 2. The frame
  // then covers -145 + 1021 = 876 to 1016 across, inside the 1024 of the screen.
  EXPECT_EQ(api_.window_calls, (std::vector<std::string>{
                                   "move 10 0,0 1169x748 norepaint",
                                   "parent 900 10",
                                   "move 900 1021,6 140x215 norepaint",
                                   "position 10 -145,2 flags 533",
                                   "move 10 -145,2 1169x748 norepaint",
                               }));
}

TEST_F(WindowOperationsTest, ExtendDialogWithoutAFrameOnlyWidens) {
  MakeFileDialog();
  dialog_.ExtendDialog(kHookWindow);
  EXPECT_EQ(api_.window_calls, (std::vector<std::string>{"move 10 100,100 645x330 norepaint"}));
  // With no frame to hand back, the clean-up makes no window call, and the count stays at the one
  // move from the widening.
  dialog_.ExtendClean(kOwner);
  EXPECT_EQ(api_.window_calls.size(), 1u);
}

}  // namespace
}  // namespace kt
