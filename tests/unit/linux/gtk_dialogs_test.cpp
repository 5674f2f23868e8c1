#include "platform/linux/gtk/gtk_dialogs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/linux/gtk/file_filter_list.h"
#include "platform/linux/gtk/heap_memory.h"
#include "platform/linux/gtk/paper_codes.h"
#include "platform/linux/gtk/print_settings_printer.h"
#include "platform/linux/gtk/selection_text.h"

#include <gtk/gtk.h>

namespace kt::gtk {
namespace {

using namespace std::string_literals;

TEST(GtkFilterListTest, PairsPatternsAndTheEnd) {
  const std::vector<FilterEntry> entries =
      ParseFilter("All (*.*)\0 *.*\0Pictures\0*.jpg; *.jpeg*\0Lonely\0\0Never\0*.x\0"s);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].description, "All (*.*)");
  EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.*"}));
  EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.jpg", "*.jpeg*"}));
  EXPECT_EQ(entries[2].description, "Lonely");
  EXPECT_TRUE(entries[2].patterns.empty());
  EXPECT_TRUE(ParseFilter("\0\0"s).empty());
}

TEST(GtkFilterListTest, PatternsIgnoreLetterCase) {
  EXPECT_EQ(Caseless("*.jpg"), "*.[jJ][pP][gG]");
  EXPECT_EQ(Caseless("图片?.b1*"), "图片?.[bB]1*");
}

TEST(GtkSelectionTextTest, AsTheWindowsDialogWritesIt) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    bool multi;
    std::string text;
  };
  const Case cases[] = {
      {"one file", {"/home/u/a.jpg"}, false, "/home/u/a.jpg"},
      {"one file of a multiple selection", {"/home/u/a.jpg"}, true, "/home/u/a.jpg"},
      {"two files", {"/home/u/a.jpg", "/home/u/图.gif"}, true, "/home/u\0a.jpg\0图.gif\0"s},
      {"a file from elsewhere", {"/p/a", "/q/b"}, true, "/p\0a\0/q/b\0"s},
      {"in the root", {"/a", "/b"}, true, "/\0a\0b\0"s},
      {"nothing", {}, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectionText(c.paths, c.multi), c.text) << c.name;
  }
}

TEST(GtkSelectionTextTest, BufferKeepsRoomForTheEndOfTheText) {
  const std::string folder = "/" + std::string(10, 'd');  // 11 units.
  const std::vector<std::string> two = {folder + "/a", folder + "/b"};
  const std::string two_text = folder + "\0a\0b\0"s;     // 16 units.
  const std::vector<std::string> one = {folder + "/a"};  // 13 units.
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    bool multi;
    std::size_t chars;
    std::optional<std::string> buffer;
  };
  const Case cases[] = {
      {"one name and its NUL", one, false, 14, folder + "/a\0"s},
      {"one name without room for its NUL", one, false, 13, std::nullopt},
      {"a list and its closing NUL", two, true, 17, two_text + '\0'},
      {"a list without room for its closing NUL", two, true, 16, std::nullopt},
      {"a list of one and its two NULs", one, true, 15, folder + "/a\0\0"s},
      {"a list of one with room for one NUL", one, true, 14, std::nullopt},
      {"padded to the buffer", one, false, 16, folder + "/a\0\0\0"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileBufferOf(c.paths, c.multi, c.chars), c.buffer) << c.name;
  }
}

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
  gtk_paper_size_free(paper);
  EXPECT_EQ(gtk_print_settings_get_resolution(settings), 600);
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
  EXPECT_EQ(PaperCodeOf("custom_123x45mm"), 256);
  EXPECT_EQ(PaperNameOf(1), "na_letter");
  EXPECT_EQ(PaperNameOf(256), "");
}

TEST(GtkDialogsTest, SystemColoursAndTheirTranslation) {
  GtkDialogs dialogs;
  struct Case {
    std::uint32_t ole = 0;
    std::optional<std::uint32_t> rgb;
  };
  const Case cases[] = {
      {0x00123456, 0x123456},
      {0x02123456, 0x123456},  // A palette-relative colour.
      {0x8000000F, dialogs.SystemColor(15)},
      {0x80000005, 0xFFFFFF},
      {0x80000010, std::nullopt},  // Beyond the 16 colours known here.
      {0x01000003, std::nullopt},  // A palette index, with no palette.
      {0xFFFFFFFF, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogs.TranslateColor(c.ole), c.rgb) << std::hex << c.ole;
  }
  EXPECT_EQ(dialogs.SystemColor(16), 0u);
  EXPECT_EQ(dialogs.SystemColor(-1), 0u);
}

TEST(GtkDialogsTest, SmallServices) {
  GtkDialogs dialogs;
  EXPECT_EQ(dialogs.FileTitleOf("/home/u/图片/猫.jpg", 260), "猫.jpg");
  EXPECT_EQ(dialogs.FileTitleOf("plain.txt", 260), "plain.txt");
  EXPECT_EQ(dialogs.FileTitleOf("/home/u/", 260), std::nullopt);
  EXPECT_EQ(dialogs.FileTitleOf("", 260), std::nullopt);
  EXPECT_EQ(dialogs.FileTitleOf("/a/" + std::string(300, 'x'), 260), std::nullopt);
  EXPECT_EQ(dialogs.ExecutableBaseName(), "kt_unit_tests");
  EXPECT_FALSE(dialogs.ErrorText(ENOENT, 256).empty());
  EXPECT_EQ(dialogs.OpenModule("/nonexistent/templates.so"), 0);
  const std::intptr_t module = dialogs.OpenModule("libc.so.6");
  EXPECT_NE(module, 0);
  dialogs.CloseModule(module);
}

TEST(GtkDialogsTest, HelpEngineStandIn) {
  GtkDialogs dialogs;
  // Commands that only tune a help window do nothing and succeed.
  EXPECT_EQ(dialogs.ShowHelpFile(0, "/nonexistent/tavio.hlp", 2, 0), 0u);
  EXPECT_EQ(dialogs.ShowHelpFile(0, "/nonexistent/tavio.hlp", 515, 0), 0u);
  // Showing a help file that is not there fails with the system's code for it.
  EXPECT_EQ(dialogs.ShowHelpFile(0, "/nonexistent/tavio.hlp", 3, 0),
            static_cast<std::uint32_t>(ENOENT));
  EXPECT_EQ(dialogs.ShowHelpFile(0, "", 1, 0), static_cast<std::uint32_t>(ENOENT));
}

TEST(GtkDialogsTest, HandlesThatAreNotWidgetsAreNotDereferenced) {
  GtkDialogs dialogs;
  EXPECT_EQ(dialogs.WidgetOf(0x1234), nullptr);
  EXPECT_EQ(dialogs.ParentOf(0x1234), 0);
  EXPECT_EQ(dialogs.SelectedFilePath(0x1234, 260), std::string(260, '\0'));
  dialogs.SetParentWindow(0x1234, 0x5678);
  dialogs.SetMessageResult(0x1234, 1);
  EXPECT_EQ(dialogs.MessageResultOf(0x1234), 1);
}

TEST(HeapMemoryTest, BlocksByHandle) {
  HeapMemory memory;
  const std::intptr_t zeroed = memory.Allocate(26, 64);
  ASSERT_NE(zeroed, 0);
  EXPECT_EQ(memory.SizeOf(zeroed), 26u);
  auto* bytes = static_cast<unsigned char*>(memory.Lock(zeroed));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(bytes[i], 0);
  }
  EXPECT_EQ(memory.Lock(zeroed), bytes) << "a block never moves";
  EXPECT_EQ(memory.LockCount(zeroed), 2);
  memory.Unlock(zeroed);
  memory.Unlock(zeroed);
  memory.Unlock(zeroed);
  EXPECT_EQ(memory.LockCount(zeroed), 0);

  const std::intptr_t other = memory.Allocate(0, 0);
  EXPECT_NE(other, zeroed);
  EXPECT_NE(memory.Lock(other), nullptr);
  EXPECT_TRUE(memory.Free(zeroed));
  EXPECT_FALSE(memory.Free(zeroed)) << "freed already";
  EXPECT_EQ(memory.Lock(zeroed), nullptr);
  EXPECT_EQ(memory.SizeOf(zeroed), 0u);
  EXPECT_EQ(memory.Lock(0x7777), nullptr);
  EXPECT_FALSE(memory.Free(0x7777));
}

}  // namespace
}  // namespace kt::gtk
