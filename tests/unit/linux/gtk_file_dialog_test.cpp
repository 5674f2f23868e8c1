/*
 * Checks the string work around the file dialog, with no window opened. ParseFilter cuts a
 * NUL-separated filter into entries, and Caseless rewrites a pattern so that it matches either
 * letter case. On the way back, SelectionText lays the chosen paths out as one string,
 * FileBufferOf fits that into a buffer of a given length or refuses, and FileTitleOf cuts out the
 * last component of a path.
 */
#include "platform/linux/gtk/gtk_file_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/gtk/file_filter_list.h"
#include "platform/linux/gtk/selection_text.h"

namespace kt::gtk {
namespace {

using namespace std::string_literals;

TEST(GtkFilterListTest, PairsPatternsAndTheEnd) {
  // The s suffix keeps the NULs inside the literal. Patterns are split at ';' and lose their outer
  // spaces, and the empty string after Lonely ends the list, so Never is not reached.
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
  // Several paths become the folder of the first, then bare names, each ended by a NUL; a path
  // from another folder stays whole.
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
  // Appended, not "/" + std::string(...): GCC 12 at -O3 warns falsely (-Wrestrict) on that.
  const std::string folder = std::string("/").append(10, 'd');  // 11 units.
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
  // One path of 13 units needs 14 with its NUL, or 15 when multi asks for a second; the list of 16
  // needs 17. A buffer that is granted is filled with NULs to exactly chars units.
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

TEST(GtkFileTitleTest, TheLastComponentThatFits) {
  EXPECT_EQ(FileTitleOf("/home/u/图片/猫.jpg", 260), "猫.jpg");
  EXPECT_EQ(FileTitleOf("plain.txt", 260), "plain.txt");
  // A path that ends in a slash has no last component, so there is no title.
  EXPECT_EQ(FileTitleOf("/home/u/", 260), std::nullopt);
  EXPECT_EQ(FileTitleOf("", 260), std::nullopt);
  EXPECT_EQ(FileTitleOf("/a/" + std::string(300, 'x'), 260), std::nullopt);
}

}  // namespace
}  // namespace kt::gtk
