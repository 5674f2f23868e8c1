#include "dialogs/g_file_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_error.h"
#include "dialogs/dialog_text.h"
#include "dialogs/g_common_dialog.h"
#include "fakes/recording_dialog_api.h"

namespace kt {
namespace {

using namespace std::string_literals;

using testing::RecordingDialogApi;

std::string Nuls(std::size_t n) {
  return std::string(n, '\0');
}

// Writes `text` into a NUL-padded result buffer of `chars` UTF-16 units.
std::string Buffer(const std::string& text, std::size_t chars) {
  std::string buffer;
  EXPECT_TRUE(PadWithNuls(text, chars, buffer));
  return buffer;
}

class GFileDialogTest : public ::testing::Test {
 protected:
  RecordingDialogApi api_;
  GCommonDialog dialog_{api_, api_};
  GFileDialog& files_ = dialog_.files();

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

  bool Open(OpenArgs& a) {
    return files_.cdGetOpenFileName2(a.file_name, a.file_title, a.file_must_exist, a.multi_select,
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

  bool Save(SaveArgs& a) {
    return files_.cdGetSaveFileName(a.file_name, a.file_title, a.overwrite_prompt, a.filter,
                                    a.filter_index, "", "", "txt", -1, a.flags, a.hook, nullptr);
  }
};

TEST_F(GFileDialogTest, OpenRequestFlagsAndFieldsFollowTheArguments) {
  struct Case {
    const char* name;
    bool file_must_exist, multi_select, read_only, hide_read_only, hook;
    std::uint32_t caller_flags;
    std::intptr_t instance;
    std::uint32_t expected_flags;
    bool expect_template;
  };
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
    a.template_name = 9;
    Open(a);
    ASSERT_EQ(api_.open_requests.size(), 1u);
    const FileDialogRequest& r = api_.open_requests[0];
    EXPECT_EQ(r.flags, c.expected_flags);
    EXPECT_EQ(r.hook != nullptr, c.hook);
    EXPECT_EQ(r.instance, c.expect_template ? 7 : 0);
    EXPECT_EQ(r.template_name, c.expect_template ? 9 : 0);
    const std::size_t chars = c.multi_select ? 8192 : 260;
    EXPECT_EQ(r.file_buffer_chars, static_cast<std::int32_t>(chars));
    EXPECT_EQ(r.file_buffer, Nuls(chars));
    EXPECT_EQ(r.title_buffer, Nuls(chars));
    EXPECT_EQ(r.initial_dir, "C:\\start");
    EXPECT_EQ(r.title, "Choose");
    EXPECT_EQ(r.default_ext, "jpg");
  }
}

TEST_F(GFileDialogTest, OwnerMinusOneMeansNoOwner) {
  for (const WindowHandle owner : {WindowHandle{-1}, WindowHandle{0}, WindowHandle{4242}}) {
    OpenArgs a;
    a.owner = owner;
    Open(a);
    EXPECT_EQ(api_.open_requests.back().owner, owner == -1 ? 0 : owner);
  }
}

TEST_F(GFileDialogTest, FilterReachesTheDialogSplitAtBarsAndColons) {
  struct Case {
    std::string filter;
    std::string sent;
  };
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
    a.filter_index = 3;
    Open(a);
    EXPECT_EQ(api_.open_requests.back().filter, c.sent);
    EXPECT_EQ(api_.open_requests.back().filter_index, 3);
  }
}

TEST_F(GFileDialogTest, FilterPairPicksTheNthPair) {
  const std::string filter = ConvertFilter("A|*.a|B|*.b;*.bb");
  struct Case {
    int n;
    std::string pair;
  };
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

TEST_F(GFileDialogTest, AcceptedOpenFillsTheResults) {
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
  EXPECT_EQ(a.flags, 4u | 1u | 1024u);
  EXPECT_EQ(a.filter_index, 2);
  EXPECT_EQ(a.filter, "All\0*.*"s);
  EXPECT_TRUE(a.read_only);
  EXPECT_EQ(dialog_.APIReturn(), 1);
  EXPECT_EQ(dialog_.ExtendedError(), 0u);
  // The initial name reached the dialog padded to its buffer.
  EXPECT_EQ(api_.open_requests[0].file_buffer, Buffer("old.jpg", 260));
}

TEST_F(GFileDialogTest, ReadOnlyIsOnlyEverSetTrue) {
  OpenArgs a;
  a.read_only = true;
  api_.open_script = [](FileDialogRequest& r) {
    r.flags &= ~1u;
    return DialogOutcome{1, 0};
  };
  EXPECT_TRUE(Open(a));
  EXPECT_TRUE(a.read_only);
}

TEST_F(GFileDialogTest, ChineseNameComesBackWithoutTrailingNuls) {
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
  EXPECT_EQ(Utf16Length(api_.open_requests.back().file_buffer), 260u);
}

TEST_F(GFileDialogTest, MultipleSelectionReturnsTheWholeBuffer) {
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
  EXPECT_EQ(a.file_name.substr(0, 21), chosen + '\0');
  EXPECT_EQ(a.file_name, Buffer(chosen, 8192));
  EXPECT_EQ(a.file_title, "kept");
}

TEST_F(GFileDialogTest, CancelAndFailureClearTheResults) {
  struct Case {
    const char* name = "";
    DialogOutcome outcome;
    std::int32_t api_return = 0;
    std::uint32_t extended_error = 0;
  };
  const Case cases[] = {
      {"cancelled", {0, 0}, 0, 0},
      {"failed with an extended error", {0, 0x3003}, 0, 0x3003},
      {"unexpected return value", {7, 2}, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.open_script = [&](FileDialogRequest& r) {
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

TEST_F(GFileDialogTest, OutcomeIsResetAtEachCall) {
  api_.open_script = [](FileDialogRequest&) { return DialogOutcome{0, 0x3003}; };
  OpenArgs a;
  Open(a);
  ASSERT_EQ(dialog_.ExtendedError(), 0x3003u);
  api_.open_script = nullptr;
  Open(a);
  EXPECT_EQ(dialog_.ExtendedError(), 0u);
  EXPECT_EQ(dialog_.APIReturn(), 0);
}

TEST_F(GFileDialogTest, NameLongerThanItsBufferFailsBeforeTheDialog) {
  struct Case {
    const char* name;
    bool multi_select;
    std::string file_name;
    std::string file_title;
    bool fails;
  };
  std::string chinese_260;
  for (int i = 0; i < 260; ++i) {
    chinese_260 += "猫";
  }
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

TEST_F(GFileDialogTest, SaveRequestAndResults) {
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
      EXPECT_EQ(r.flags, 4u + (overwrite ? 2u : 0u) + (hook ? 524320u : 0u));
      EXPECT_EQ(r.file_buffer_chars, 260);
      EXPECT_EQ(a.file_name, "C:\\notes.txt");
      EXPECT_EQ(a.file_title, "notes.txt");
      EXPECT_EQ(a.flags, r.flags);
      EXPECT_EQ(a.filter, "Text\0*.txt"s);
    }
  }
}

TEST_F(GFileDialogTest, FileTitle) {
  EXPECT_EQ(files_.cdGetFileTitle("C:\\a\\b.txt"), "");
  api_.file_title = "b.txt\0\0\0"s;
  EXPECT_EQ(files_.cdGetFileTitle("C:\\a\\b.txt"), "b.txt");
}

}  // namespace
}  // namespace kt
