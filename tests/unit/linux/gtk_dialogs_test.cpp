#include "platform/linux/gtk/gtk_dialogs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/linux/gtk/gtk_color_dialog.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"
#include "platform/linux/gtk/heap_memory.h"

namespace kt::gtk {
namespace {

TEST(GtkDialogsTest, SmallServices) {
  GtkDialogWindows windows;
  GtkDialogs dialogs(windows);
  // The services that belong to a dialog kind answer through the port as they do there.
  EXPECT_EQ(dialogs.FileTitleOf("/home/u/猫.jpg", 260), "猫.jpg");
  EXPECT_EQ(dialogs.SystemColor(13), SystemColorOf(13));
  EXPECT_EQ(dialogs.TranslateColor(0x8000000F), SystemColorOf(15));
  EXPECT_EQ(dialogs.ExecutableBaseName(), "kt_unit_tests");
  EXPECT_FALSE(dialogs.ErrorText(ENOENT, 256).empty());
  EXPECT_EQ(dialogs.OpenModule("/nonexistent/templates.so"), 0);
  const std::intptr_t module = dialogs.OpenModule("libc.so.6");
  EXPECT_NE(module, 0);
  dialogs.CloseModule(module);
}

TEST(GtkDialogsTest, HelpEngineStandIn) {
  GtkDialogWindows windows;
  GtkDialogs dialogs(windows);
  // Commands that only tune a help window do nothing and succeed.
  EXPECT_EQ(dialogs.ShowHelpFile(0, "/nonexistent/tavio.hlp", 2, 0), 0u);
  EXPECT_EQ(dialogs.ShowHelpFile(0, "/nonexistent/tavio.hlp", 515, 0), 0u);
  // Showing a help file that is not there fails with the system's code for it.
  EXPECT_EQ(dialogs.ShowHelpFile(0, "/nonexistent/tavio.hlp", 3, 0),
            static_cast<std::uint32_t>(ENOENT));
  EXPECT_EQ(dialogs.ShowHelpFile(0, "", 1, 0), static_cast<std::uint32_t>(ENOENT));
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
