/*
 * Exercises the common dialogs for files, colours, fonts, printing and page setup against a
 * recorder that stores each request and answers with a script, or with a cancel when no script is
 * set. Arguments travel into a request record, and an accepted outcome is copied back into the
 * same variables the caller passed in. The tests therefore check both directions: the flags and
 * buffers sent, and what the caller's variables hold afterwards. The last return value and
 * extended error stay readable on the dialog object until the next call.
 */
#include "dialogs/g_common_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_error.h"
#include "dialogs/dialog_text.h"
#include "fakes/recording_dialog_api.h"
#include "platform/printer_object.h"

namespace kt {
namespace {

using namespace std::string_literals;

using testing::RecordingDialogApi;

// The count is given explicitly because a string built from a literal would stop at the first NUL.
std::string Nuls(std::size_t n) {
  return std::string(n, '\0');
}

// Writes `text` into a NUL-padded result buffer of `chars` UTF-16 units.
std::string Buffer(const std::string& text, std::size_t chars) {
  std::string buffer;
  // Padding reports whether it succeeded, so a script whose text cannot be padded to the buffer
  // fails the running test here.
  EXPECT_TRUE(PadWithNuls(text, chars, buffer));
  return buffer;
}

class GCommonDialogTest : public ::testing::Test {
 protected:
  RecordingDialogApi api_;
  // Built from api_, which is declared before it and so is constructed first and destroyed last.
  GCommonDialog dialog_{api_, api_};

  // Holds the arguments that the call may overwrite, so a test can inspect them afterwards. Inputs
  // are not preserved: after an accepted dialog the filter, for example, holds only the chosen
  // pair. Tests that need fresh input therefore build a new object for each call.
  struct OpenArgs {
    std::string file_name;
    std::string file_title;
    bool file_must_exist = false;
    bool multi_select = false;
    bool read_only = false;
    bool hide_read_only = false;
    std::string filter = "Pictures|*.jpg|All|*.*";
    std::int32_t filter_index = 1;
    WindowHandle owner = -1;
    std::uint32_t flags = 0;
    bool hook = false;
    std::intptr_t instance = 0;
    std::intptr_t template_name = 0;
  };

  // The start folder, title and extension are fixed here, and the request test compares against
  // these same values.
  bool Open(OpenArgs& a) {
    return dialog_.cdGetOpenFileName2(a.file_name, a.file_title, a.file_must_exist, a.multi_select,
                                      a.read_only, a.hide_read_only, a.filter, a.filter_index,
                                      "C:\\start", "Choose", "jpg", a.owner, a.flags, a.hook,
                                      a.instance, a.template_name, nullptr);
  }

  struct SaveArgs {
    std::string file_name;
    std::string file_title;
    bool overwrite_prompt = false;
    std::string filter = "Text|*.txt";
    std::int32_t filter_index = 1;
    std::uint32_t flags = 0;
    bool hook = false;
  };

  // Saving has no switches for multiple selection, read-only or templates, so only the overwrite
  // prompt and the hook vary the request.
  bool Save(SaveArgs& a) {
    return dialog_.cdGetSaveFileName(a.file_name, a.file_title, a.overwrite_prompt, a.filter,
                                     a.filter_index, "", "", "txt", -1, a.flags, a.hook, nullptr);
  }
};

TEST_F(GCommonDialogTest, OpenRequestFlagsAndFieldsFollowTheArguments) {
  struct Case {
    const char* name;
    bool file_must_exist, multi_select, read_only, hide_read_only, hook;
    std::uint32_t caller_flags;
    std::intptr_t instance;
    std::uint32_t expected_flags;
    bool expect_template;
  };
  // Each switch adds its own bit: 4096 for an existing file, 4 for a hidden read-only box, 512 for
  // multiple selection, 1 for a ticked read-only box. Multiple selection also brings 524288, the
  // Explorer style, and a hook brings 524288 + 32 = 524320. The caller's own flags are dropped
  // apart from 64, the template bit, which survives only if a module is given.
  const Case cases[] = {
      {"nothing", false, false, false, false, false, 0, 0, 0, false},
      {"caller flags are not copied", false, false, false, false, false, 0xFFFF & ~64u, 0, 0,
       false},
      {"must exist and hidden read-only", true, false, false, true, false, 0, 0, 4100, false},
      {"multiple selection is explorer style", false, true, false, false, false, 0, 0, 512 + 524288,
       false},
      {"read-only ticked, hooked", false, false, true, false, true, 0, 0, 1 + 524320, false},
      {"chooser's settings", true, false, false, true, true, 6148, 0, 4100 + 524320, false},
      {"template with a module", false, false, false, false, false, 64, 7, 64, true},
      {"template without a module", false, false, false, false, false, 64, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.open_requests.clear();
    OpenArgs a;
    a.file_must_exist = c.file_must_exist;
    a.multi_select = c.multi_select;
    a.read_only = c.read_only;
    a.hide_read_only = c.hide_read_only;
    a.hook = c.hook;
    a.flags = c.caller_flags;
    a.instance = c.instance;
    // Set in all the cases, so that the expectations below prove the template name is withheld
    // unless both the template bit and a module are present.
    a.template_name = 9;
    Open(a);
    ASSERT_EQ(api_.open_requests.size(), 1u);
    const FileDialogRequest& r = api_.open_requests[0];
    EXPECT_EQ(r.flags, c.expected_flags);
    EXPECT_EQ(r.hook != nullptr, c.hook);
    EXPECT_EQ(r.instance, c.expect_template ? 7 : 0);
    EXPECT_EQ(r.template_name, c.expect_template ? 9 : 0);
    // The buffer length is counted in UTF-16 units: 260 for a single name, and 8192 when several
    // names must fit.
    const std::size_t chars = c.multi_select ? 8192 : 260;
    EXPECT_EQ(r.file_buffer_chars, static_cast<std::int32_t>(chars));
    EXPECT_EQ(r.file_buffer, Nuls(chars));
    EXPECT_EQ(r.title_buffer, Nuls(chars));
    EXPECT_EQ(r.initial_dir, "C:\\start");
    EXPECT_EQ(r.title, "Choose");
    EXPECT_EQ(r.default_ext, "jpg");
  }
}

TEST_F(GCommonDialogTest, OwnerMinusOneMeansNoOwner) {
  // The value -1 stands for no owner and is turned into 0, while 0 and a real handle pass
  // unchanged.
  for (const WindowHandle owner : {WindowHandle{-1}, WindowHandle{0}, WindowHandle{4242}}) {
    OpenArgs a;
    a.owner = owner;
    Open(a);
    EXPECT_EQ(api_.open_requests.back().owner, owner == -1 ? 0 : owner);
  }
}

TEST_F(GCommonDialogTest, FilterReachesTheDialogSplitAtBarsAndColons) {
  struct Case {
    std::string filter;
    std::string sent;
  };
  // A colon separates just as a bar does, so "Drive C:*.c" arrives as two pieces. The list always
  // ends in two NULs, even when it is empty. Spaces are kept, and a description without a pattern
  // is sent as it is.
  const Case cases[] = {
      {"All (*.*)| *.*", "All (*.*)\0 *.*\0\0"s},
      {"Drive C:*.c|Text|*.txt", "Drive C\0*.c\0Text\0*.txt\0\0"s},
      {"", "\0\0"s},
      {"Nothing but a name", "Nothing but a name\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    OpenArgs a;
    a.filter = c.filter;
    // The index is passed on without a check against the number of pairs: 3 is sent even where the
    // filter holds one pair or none.
    a.filter_index = 3;
    Open(a);
    EXPECT_EQ(api_.open_requests.back().filter, c.sent);
    EXPECT_EQ(api_.open_requests.back().filter_index, 3);
  }
}

TEST_F(GCommonDialogTest, FilterPairPicksTheNthPair) {
  const std::string filter = ConvertFilter("A|*.a|B|*.b;*.bb");
  struct Case {
    int n;
    std::string pair;
  };
  // Counting starts at 1, so 2 picks the third and fourth pieces, joined by a NUL. Zero, negative
  // numbers and numbers past the last pair give an empty string.
  const Case cases[] = {
      {1, "A\0*.a"s}, {2, "B\0*.b;*.bb"s}, {3, ""}, {0, ""}, {-1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(FilterPair(filter, c.n), c.pair);
  }
  // A description without its pattern makes no pair.
  EXPECT_EQ(FilterPair(ConvertFilter("A|*.a|Lonely"), 2), "");
}

TEST_F(GCommonDialogTest, AcceptedOpenFillsTheResults) {
  // The recorder stores the request before running the script, so the script can overwrite the
  // buffers here and the initial name can still be checked at the end of the test.
  api_.open_script = [](FileDialogRequest& r) {
    r.file_buffer = Buffer("C:\\pics\\cat.jpg", 260);
    r.title_buffer = Buffer("cat.jpg", 260);
    r.flags |= 1 | 1024;
    r.filter_index = 2;
    return DialogOutcome{1, 0};
  };
  OpenArgs a;
  a.file_name = "old.jpg";
  a.hide_read_only = true;
  EXPECT_TRUE(Open(a));
  EXPECT_EQ(a.file_name, "C:\\pics\\cat.jpg");
  EXPECT_EQ(a.file_title, "cat.jpg");
  // The flags come back as the dialog left them: 4 was sent for the hidden read-only box, and the
  // script added 1 and 1024, so the caller sees 1029. Bit 1 is also what turns read_only to true.
  EXPECT_EQ(a.flags, 4u | 1u | 1024u);
  EXPECT_EQ(a.filter_index, 2);
  EXPECT_EQ(a.filter, "All\0*.*"s);
  EXPECT_TRUE(a.read_only);
  EXPECT_EQ(dialog_.APIReturn(), 1);
  EXPECT_EQ(dialog_.ExtendedError(), 0u);
  // The initial name reached the dialog padded to its buffer.
  EXPECT_EQ(api_.open_requests[0].file_buffer, Buffer("old.jpg", 260));
}

TEST_F(GCommonDialogTest, ReadOnlyIsOnlyEverSetTrue) {
  OpenArgs a;
  a.read_only = true;
  api_.open_script = [](FileDialogRequest& r) {
    // The script clears the read-only bit that was sent. The caller's variable stays true all the
    // same, because an accepted dialog sets it when the bit is on and otherwise leaves it alone.
    r.flags &= ~1u;
    return DialogOutcome{1, 0};
  };
  EXPECT_TRUE(Open(a));
  EXPECT_TRUE(a.read_only);
}

TEST_F(GCommonDialogTest, ChineseNameComesBackWithoutTrailingNuls) {
  const std::string path = "C:\\图片\\猫咪.jpg";
  api_.open_script = [&](FileDialogRequest& r) {
    r.file_buffer = Buffer(path, 260);
    r.title_buffer = Buffer("猫咪.jpg", 260);
    return DialogOutcome{1, 0};
  };
  OpenArgs a;
  ASSERT_TRUE(Open(a));
  EXPECT_EQ(a.file_name, path);
  EXPECT_EQ(a.file_title, "猫咪.jpg");
  // The padding counts characters as the system does, not bytes.
  a.file_name = path;
  Open(a);
  // The path is 12 UTF-16 units but 20 bytes of UTF-8, as each Chinese character takes three
  // bytes. Padding to 260 units adds 248 NULs, whereas counting bytes would add only 240 and leave
  // the buffer short.
  EXPECT_EQ(Utf16Length(api_.open_requests.back().file_buffer), 260u);
}

TEST_F(GCommonDialogTest, MultipleSelectionReturnsTheWholeBuffer) {
  // Several names come back as the folder, then each file name, all ended by NULs, with an extra
  // NUL closing the list. Trimming at the first NUL would leave just the folder, so the caller
  // gets the full 8192 characters to split itself.
  const std::string chosen = "C:\\pics\0a.jpg\0b.jpg\0"s;
  api_.open_script = [&](FileDialogRequest& r) {
    r.file_buffer = Buffer(chosen, 8192);
    return DialogOutcome{1, 0};
  };
  OpenArgs a;
  a.multi_select = true;
  a.file_title = "kept";
  ASSERT_TRUE(Open(a));
  EXPECT_EQ(a.file_name.size(), 8192u);
  // The chosen text is 20 characters with its last NUL, and the next padding character is the
  // 21st.
  EXPECT_EQ(a.file_name.substr(0, 21), chosen + '\0');
  EXPECT_EQ(a.file_name, Buffer(chosen, 8192));
  // With multiple selection no single title exists, so the caller's title is left as it was.
  EXPECT_EQ(a.file_title, "kept");
}

TEST_F(GCommonDialogTest, CancelAndFailureClearTheResults) {
  struct Case {
    const char* name = "";
    DialogOutcome outcome;
    std::int32_t api_return = 0;
    std::uint32_t extended_error = 0;
  };
  // Only a return value of 1 counts as accepted. The 7 is therefore treated as a failure, although
  // it is still reported unchanged through APIReturn.
  const Case cases[] = {
      {"cancelled", {0, 0}, 0, 0},
      {"failed with an extended error", {0, 0x3003}, 0, 0x3003},
      {"unexpected return value", {7, 2}, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.open_script = [&](FileDialogRequest& r) {
      // A path is left in the buffer on purpose: it must not reach the caller when the outcome is
      // not an acceptance.
      r.file_buffer = Buffer("C:\\x.jpg", 260);
      return c.outcome;
    };
    api_.save_script = api_.open_script;
    OpenArgs open;
    open.file_name = "a";
    open.file_title = "b";
    open.flags = 4;
    EXPECT_FALSE(Open(open));
    EXPECT_EQ(open.file_name, "");
    EXPECT_EQ(open.file_title, "");
    EXPECT_EQ(open.flags, 0u);
    // The two dialogs clear differently: opening sets the filter index to -1, saving sets it to 0
    // further down. Names, flags and filter are emptied by both.
    EXPECT_EQ(open.filter_index, -1);
    EXPECT_EQ(open.filter, "");
    EXPECT_EQ(dialog_.APIReturn(), c.api_return);
    EXPECT_EQ(dialog_.ExtendedError(), c.extended_error);

    SaveArgs save;
    save.file_name = "a";
    save.flags = 2;
    EXPECT_FALSE(Save(save));
    EXPECT_EQ(save.file_name, "");
    EXPECT_EQ(save.flags, 0u);
    EXPECT_EQ(save.filter_index, 0);
    EXPECT_EQ(save.filter, "");
    EXPECT_EQ(dialog_.ExtendedError(), c.extended_error);
  }
}

TEST_F(GCommonDialogTest, OutcomeIsResetAtEachCall) {
  api_.open_script = [](FileDialogRequest&) { return DialogOutcome{0, 0x3003}; };
  OpenArgs a;
  Open(a);
  ASSERT_EQ(dialog_.ExtendedError(), 0x3003u);
  // Without a script the dialog is cancelled with no error, so a 0x3003 still readable afterwards
  // could only be left over from the first call.
  api_.open_script = nullptr;
  Open(a);
  EXPECT_EQ(dialog_.ExtendedError(), 0u);
  EXPECT_EQ(dialog_.APIReturn(), 0);
}

TEST_F(GCommonDialogTest, NameLongerThanItsBufferFailsBeforeTheDialog) {
  struct Case {
    const char* name;
    bool multi_select;
    std::string file_name;
    std::string file_title;
    bool fails;
  };
  std::string chinese_260;
  // Builds 260 characters that take 780 bytes, which shows that the limit counts characters and
  // not bytes.
  for (int i = 0; i < 260; ++i) {
    chinese_260 += "猫";
  }
  // A name may fill its buffer to the last unit, so exactly 260 is accepted and 261 is not. The
  // title has the same limit, and multiple selection raises the one for the name to 8192.
  const Case cases[] = {
      {"260 characters fit", false, std::string(260, 'a'), "", false},
      {"261 characters", false, std::string(261, 'a'), "", true},
      {"title too long", false, "", std::string(261, 'a'), true},
      {"260 Chinese characters fit", false, chinese_260, "", false},
      {"8192 with multiple selection", true, std::string(8192, 'a'), "", false},
      {"8193 with multiple selection", true, std::string(8193, 'a'), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.open_requests.clear();
    OpenArgs a;
    a.multi_select = c.multi_select;
    a.file_name = c.file_name;
    a.file_title = c.file_title;
    if (c.fails) {
      // The exception is caught by hand because its number and source are checked too. Nothing may
      // have been recorded by then, as the error is raised before the dialog opens.
      try {
        Open(a);
        ADD_FAILURE() << "no error";
      } catch (const DialogError& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.source(), "KorvelTavio.cCommonDialog");
      }
      EXPECT_TRUE(api_.open_requests.empty());
    } else {
      EXPECT_NO_THROW(Open(a));
      EXPECT_EQ(api_.open_requests.size(), 1u);
    }
  }
  SaveArgs save;
  save.file_name = std::string(261, 'a');
  EXPECT_THROW(Save(save), DialogError);
  EXPECT_TRUE(api_.save_requests.empty());
}

TEST_F(GCommonDialogTest, SaveRequestAndResults) {
  api_.save_script = [](FileDialogRequest& r) {
    r.file_buffer = Buffer("C:\\notes.txt", 260);
    r.title_buffer = Buffer("notes.txt", 260);
    return DialogOutcome{1, 0};
  };
  for (const bool overwrite : {false, true}) {
    for (const bool hook : {false, true}) {
      SaveArgs a;
      a.overwrite_prompt = overwrite;
      a.hook = hook;
      a.flags = 64 | 512;
      ASSERT_TRUE(Save(a));
      const FileDialogRequest& r = api_.save_requests.back();
      // Bit 4 is sent on each save, 2 asks before overwriting, and 524320 adds the hook with the
      // Explorer style. The 64 and 512 passed by the caller disappear.
      EXPECT_EQ(r.flags, 4u + (overwrite ? 2u : 0u) + (hook ? 524320u : 0u));
      EXPECT_EQ(r.file_buffer_chars, 260);
      EXPECT_EQ(a.file_name, "C:\\notes.txt");
      EXPECT_EQ(a.file_title, "notes.txt");
      EXPECT_EQ(a.flags, r.flags);
      EXPECT_EQ(a.filter, "Text\0*.txt"s);
    }
  }
}

TEST_F(GCommonDialogTest, ColorRequestAndResults) {
  struct Case {
    bool any_color, full_open, disable_full_open, hook;
    std::uint32_t flags;
  };
  // Called on GCommonDialog directly, the colour arguments must give the same flags as on its
  // colour object. The hooked case is 256 + 16 + 1 = 273.
  const Case cases[] = {
      {true, false, false, false, 257},
      {false, true, true, false, 135},
      {true, false, false, true, 273},
  };
  for (const Case& c : cases) {
    std::int32_t color = 0x112233;
    dialog_.cdChooseColor(color, c.any_color, c.full_open, c.disable_full_open, -1, 0xFFFF, c.hook,
                          nullptr);
    const ColorRequest& r = api_.color_requests.back();
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.color, 0x112233u);
    EXPECT_EQ(r.custom_colors[5], 0x00ABCD05u);
    EXPECT_EQ(color, -1) << "a cancel gives -1";
  }
  api_.color_script = [](ColorRequest& r) {
    r.color = 0x0000FF;
    // A custom colour changed inside the dialog is kept afterwards and can be read back by its
    // index.
    r.custom_colors[0] = 0x123456;
    return DialogOutcome{1, 0};
  };
  std::int32_t color = 0;
  EXPECT_TRUE(dialog_.cdChooseColor(color, true, false, false, -1, 0, false, nullptr));
  EXPECT_EQ(color, 0x0000FF);
  EXPECT_EQ(dialog_.CustomColor(0), 0x123456);
}

TEST_F(GCommonDialogTest, CustomColorsOutsideTheRange) {
  EXPECT_EQ(dialog_.CustomColor(15), 0x00ABCD0F);
  EXPECT_EQ(dialog_.CustomColor(16), -1);
  EXPECT_EQ(dialog_.CustomColor(-1), -1);
  // Both writes miss the sixteen slots and must do nothing. Reading outside the range gives -1,
  // which differs from the values stored in the slots here.
  dialog_.SetCustomColor(16, 7);
  dialog_.SetCustomColor(-1, 7);
  dialog_.SetCustomColor(3, 7);
  EXPECT_EQ(dialog_.CustomColor(3), 7);
  for (int i = 0; i < 16; ++i) {
    if (i != 3) {
      EXPECT_EQ(dialog_.CustomColor(i), static_cast<std::int32_t>(0x00ABCD00 + i));
    }
  }
}

TEST_F(GCommonDialogTest, FontRequestFlags) {
  struct Case {
    const char* name;
    std::uint32_t caller_flags;
    std::intptr_t printer_dc;
    std::uint32_t color;
    std::int32_t min, max;
    bool hook;
    std::uint32_t flags;
    bool default_printer;
  };
  // A device context of -1 means none was given. Screen fonts (1) are used unless the caller asks
  // for printer fonts (2) or passes a printer, and only the former falls back to the default
  // printer. 64 is in each sum and starts the dialog from the given font. A minimum or maximum
  // size alone is enough to add 8192, and 256 appears in the case with a non-zero colour.
  const Case cases[] = {
      {"screen fonts", 0, -1, 0, 0, 0, false, 1 + 64, false},
      {"default printer", 2, -1, 0, 0, 0, false, 2 + 64, true},
      {"given printer", 0, 55, 0, 0, 0, false, 2 + 64, false},
      {"hook, template and apply bits cleared, then hooked", 8 + 16 + 512, -1, 0xFF, 8, 0, true,
       1 + 256 + 8192 + 64 + 8, false},
      {"only a maximum size", 0, -1, 0, 0, 72, false, 1 + 8192 + 64, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogFont font;
    std::uint32_t color = c.color;
    std::uint32_t flags = c.caller_flags;
    dialog_.cdChooseFont(font, c.printer_dc, -1, color, c.min, c.max, flags, c.hook, nullptr);
    const FontRequest& r = api_.font_requests.back();
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.use_default_printer, c.default_printer);
    EXPECT_EQ(r.printer_dc, c.printer_dc == -1 ? 0 : c.printer_dc);
    EXPECT_EQ(flags, c.caller_flags) << "a cancel changes nothing";
  }
}

TEST_F(GCommonDialogTest, FontHeightFollowsTheScreenResolution) {
  struct Case {
    int dpi;
    double size;
    std::int32_t height;
  };
  // The height is the point size times the dpi divided by 72, negated: 10.5 x 144 / 72 = 21 gives
  // -21. A negative height asks Windows to match the character height rather than the cell height.
  const Case cases[] = {{96, 12, -16}, {120, 12, -20}, {96, 9, -12}, {144, 10.5, -21}};
  for (const Case& c : cases) {
    api_.dpi = c.dpi;
    DialogFont font;
    font.size = c.size;
    font.name = "宋体";
    font.italic = true;
    std::uint32_t color = 0;
    std::uint32_t flags = 0;
    dialog_.cdChooseFont(font, -1, -1, color, 0, 0, flags, false, nullptr);
    const FontRequest& r = api_.font_requests.back();
    EXPECT_EQ(r.font.height, c.height) << c.dpi << " dpi, " << c.size << " pt";
    // The size is also sent in tenths of a point, which keeps halves exact: 10.5 becomes 105.
    EXPECT_EQ(r.point_size_tenths, static_cast<std::int32_t>(c.size * 10));
    EXPECT_EQ(r.font.face_name, "宋体");
    EXPECT_TRUE(r.font.italic);
  }
}

TEST_F(GCommonDialogTest, AcceptedFontUpdatesTheFontObject) {
  api_.font_script = [](FontRequest& r) {
    r.font.face_name = "Arial Black";
    r.font.weight = 700;
    r.font.underline = true;
    r.font.strike_out = true;
    r.font.italic = false;
    r.point_size_tenths = 145;
    r.font_type = 256;
    r.color = 0xFF;
    r.flags |= 0x10000;
    return DialogOutcome{1, 0};
  };
  DialogFont font;
  // Starts as true so that the false from the dialog shows: styles are replaced by the answer, not
  // merged with what was set before.
  font.italic = true;
  std::uint32_t color = 0;
  std::uint32_t flags = 0;
  ASSERT_TRUE(dialog_.cdChooseFont(font, -1, -1, color, 0, 0, flags, false, nullptr));
  EXPECT_EQ(font.name, "Arial Black");
  EXPECT_TRUE(font.bold);
  EXPECT_FALSE(font.italic);
  EXPECT_TRUE(font.underline);
  EXPECT_TRUE(font.strikethru);
  EXPECT_EQ(font.weight, 700);
  // The size is taken from the tenths, 145 / 10, and not worked back from the height, which the
  // script leaves alone.
  EXPECT_DOUBLE_EQ(font.size, 14.5);
  EXPECT_EQ(color, 0xFFu);
  EXPECT_EQ(flags, 1u + 64u + 0x10000u);
}

// Logs each setting it accepts, in call order, so a test can compare the whole sequence. When told
// to refuse the orientation it throws before logging, so that entry is absent.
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

TEST_F(GCommonDialogTest, PrintRequestFlags) {
  struct Case {
    const char* name;
    std::uint32_t caller_flags;
    bool disable_page_numbers, disable_selection, show_ptf, disable_ptf, ptf, collate, no_warn;
    std::int32_t range;
    bool hook;
    std::uint32_t flags;
  };
  // These two bits are in each request: 256 asks for a device context back, and 262144 leaves
  // copies and collation to the printer driver where it supports them.
  constexpr std::uint32_t kAlways = 262144 + 256;
  // Range 1 adds 2 for pages, range 2 adds 1 for the selection, and 0 adds nothing. 32 prints to a
  // file, 16 collates, 8 and 4 disable pages and selection, 128 suppresses the warning, and 524288
  // and 1048576 disable and hide the file box. The caller's 64 is kept and turns the dialog into
  // printer setup, which moves the hook from bit 4096 to 8192.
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
    dialog_.cdPrintDlg(hdc, range, c.disable_page_numbers, from, to, c.disable_selection, copies,
                       c.show_ptf, c.disable_ptf, ptf, collate, c.no_warn, -1, nullptr,
                       c.caller_flags, c.hook, nullptr);
    const PrintRequest& r = api_.print_requests.back();
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.owner, -1) << "the print dialog takes the owner unchanged";
    EXPECT_EQ(r.min_page, 1);
    EXPECT_EQ(r.max_page, 65535);
    EXPECT_EQ(r.from_page, 3);
    EXPECT_EQ(r.copies, 2);
    // A hook goes into exactly one of the two slots, chosen by the setup bit, and into neither
    // when it is not wanted.
    EXPECT_EQ(r.hook != nullptr, c.hook && (c.caller_flags & 64) == 0);
    EXPECT_EQ(r.setup_hook != nullptr, c.hook && (c.caller_flags & 64) != 0);
    EXPECT_EQ(hdc, 0) << "a cancel changes nothing";
    EXPECT_EQ(range, c.range);
  }
}

TEST_F(GCommonDialogTest, PrintResults) {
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
      // The fields are orientation, paper size, quality, copies and collation, as the log below
      // and the results show.
      r.device = {2, 9, 600, 4, 0};
      return DialogOutcome{1, 0};
    };
    RecordingPrinter printer;
    std::intptr_t hdc = 0;
    std::int32_t range = 0, from = 0, to = 0;
    std::int16_t copies = 1;
    bool ptf = false, collate = false;
    ASSERT_TRUE(dialog_.cdPrintDlg(hdc, range, false, from, to, false, copies, true, false, ptf,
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

TEST_F(GCommonDialogTest, PrinterThatRefusesASettingGetsTheOthers) {
  api_.print_script = [](PrintRequest& r) {
    r.has_device = true;
    r.device = {1, 1, 300, 1, 1};
    return DialogOutcome{1, 0};
  };
  RecordingPrinter printer;
  // The setter throws, but the error stays inside the call: the dialog still counts as accepted,
  // and the paper size and quality that follow are applied.
  printer.refuse_orientation = true;
  std::intptr_t hdc = 0;
  std::int32_t range = 0, from = 0, to = 0;
  std::int16_t copies = 1;
  bool ptf = false, collate = false;
  EXPECT_TRUE(dialog_.cdPrintDlg(hdc, range, false, from, to, false, copies, true, false, ptf,
                                 collate, false, 0, &printer, 0, false, nullptr));
  EXPECT_EQ(printer.log, (std::vector<std::string>{"copies 1", "paper 1", "quality 300"}));
  // The script leaves the flags alone and collate went in as false, so the true can only come from
  // the device's last field.
  EXPECT_TRUE(collate);
}

TEST_F(GCommonDialogTest, PageSetupUnitsAndMargins) {
  struct Case {
    bool millimetres = false;
    std::uint32_t unit_flag = 0;
    Margins sent;
  };
  // Margins are sent as whole numbers in the chosen unit: 12.5 becomes 1250 with a factor of 100,
  // or 12500 with a factor of 1000 for thousandths of inches.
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
    GCommonDialog::PageSetup setup;
    setup.units_millimetres = c.millimetres;
    setup.disable_paper = true;
    setup.left_margin = 12.5f;
    setup.top_margin = 10;
    setup.right_margin = 12.5f;
    setup.bottom_margin = 20;
    setup.min_left_margin = 1;
    ASSERT_TRUE(dialog_.cdPageSetupDlg2(-1, setup, nullptr, 0xFFFF, true, nullptr));
    const PageSetupRequest& r = api_.page_setup_requests.back();
    // 512 disables the paper choice and 8192 adds the hook. The 0xFFFF passed by the caller is not
    // copied.
    EXPECT_EQ(r.flags, c.unit_flag + 512 + 8192);
    EXPECT_EQ(r.margins.left, c.sent.left);
    EXPECT_EQ(r.margins.bottom, c.sent.bottom);
    EXPECT_EQ(r.min_margins.left, c.millimetres ? 100 : 1000);
    const float factor = c.millimetres ? 100.0f : 1000.0f;
    // The answer is divided by the factor that was used for sending, so 2000 comes back as 20
    // millimetres or 2 inches.
    EXPECT_FLOAT_EQ(setup.left_margin, 2000 / factor);
    EXPECT_FLOAT_EQ(setup.right_margin, 500 / factor);
    EXPECT_EQ(setup.paper_size, 8);
    EXPECT_EQ(setup.orientation, 2);
    EXPECT_EQ(setup.print_quality, 600);
    EXPECT_EQ(dialog_.APIReturn(), 0) << "the page-setup call keeps no return value";
  }
}

TEST_F(GCommonDialogTest, WholeNumberPageSetupStartsAtZeroAndRounds) {
  api_.page_setup_script = [](PageSetupRequest& r) {
    // Checked inside the script, on the live request: the 5 set below is not sent, so this variant
    // offers no starting margins.
    EXPECT_EQ(r.margins.left, 0);
    EXPECT_EQ(r.margins.top, 0);
    r.margins = {2600, 1400, 0, 0};  // Thousandths of inches.
    return DialogOutcome{1, 0};
  };
  GCommonDialog::WholePageSetup setup;
  setup.left_margin = 5;
  ASSERT_TRUE(dialog_.cdPageSetupDlg(0, setup, nullptr, 0, false, nullptr));
  // Results are rounded to the nearest whole number, not cut off: 2600 / 1000 = 2.6 gives 3, and
  // 1.4 gives 1.
  EXPECT_EQ(setup.left_margin, 3);
  EXPECT_EQ(setup.top_margin, 1);
}

TEST_F(GCommonDialogTest, FileTitle) {
  EXPECT_EQ(dialog_.cdGetFileTitle("C:\\a\\b.txt"), "");
  // The system's answer may carry NULs after the title, and they must not reach the caller. Before
  // this line the recorder has no title to give, so the result is empty.
  api_.file_title = "b.txt\0\0\0"s;
  EXPECT_EQ(dialog_.cdGetFileTitle("C:\\a\\b.txt"), "b.txt");
}

}  // namespace
}  // namespace kt
