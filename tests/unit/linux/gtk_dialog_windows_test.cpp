/*
 * Gives GtkDialogWindows made-up handles and checks that lookups answer with null, zero or a
 * buffer of NULs, while a message result is still kept under such a handle.
 */
#include "platform/linux/gtk/gtk_dialog_windows.h"

#include <gtest/gtest.h>

#include <string>

namespace kt::gtk {
namespace {

TEST(GtkDialogWindowsTest, HandlesThatAreNotWidgetsAreNotDereferenced) {
  GtkDialogWindows windows;
  EXPECT_EQ(windows.WidgetOf(0x1234), nullptr);
  EXPECT_EQ(windows.ParentOf(0x1234), 0);
  EXPECT_EQ(windows.SelectedFilePath(0x1234, 260), std::string(260, '\0'));
  windows.SetParentWindow(0x1234, 0x5678);
  windows.SetMessageResult(0x1234, 1);
  EXPECT_EQ(windows.MessageResultOf(0x1234), 1);
}

}  // namespace
}  // namespace kt::gtk
