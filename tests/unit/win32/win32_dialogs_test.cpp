#include "platform/win32/win32_dialogs.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/global_memory.h"
#include "platform/win32/utf16_text.h"
#include "under_wine.h"

namespace kt::win32 {
namespace {

using namespace std::string_literals;

TEST(WideTextTest, RoundTripKeepsNulsAndChinese) {
  // The `s` suffix keeps the embedded and trailing zeros; a plain literal would be cut at the
  // first one.
  const std::string text = "C:\\图片\0猫.jpg\0\0"s;
  const std::wstring wide = Widen(text);
  EXPECT_EQ(wide, L"C:\\图片\0猫.jpg\0\0"s);
  EXPECT_EQ(Narrow(wide), text);
  EXPECT_EQ(Widen(""), L"");
}

TEST(Win32DialogsTest, SmallServices) {
  Win32Dialogs dialogs;
  EXPECT_EQ(dialogs.TranslateColor(0x00123456), 0x123456u);
  // The high bit marks a system colour whose index is in the low byte: 0x8000000F means index 15.
  // Without that bit, the value above passes through unchanged.
  EXPECT_EQ(dialogs.TranslateColor(0x8000000F), static_cast<std::uint32_t>(GetSysColor(15)));
  EXPECT_EQ(dialogs.SystemColor(5), static_cast<std::uint32_t>(GetSysColor(5)));
  // Comparing three letters accepts the title with or without its extension.
  EXPECT_EQ(dialogs.FileTitleOf("C:\\windows\\win.ini", 260).value_or("").substr(0, 3), "win");
  EXPECT_EQ(dialogs.ExecutableBaseName(), "kt_unit_tests");
  EXPECT_FALSE(dialogs.ErrorText(ERROR_FILE_NOT_FOUND, 256).empty());
  EXPECT_EQ(dialogs.OpenModule("C:\\nonexistent\\templates.dll"), 0);
  EXPECT_GT(dialogs.VerticalDpi(), 0);
}

TEST(Win32DialogsTest, HelpFailureGivesAnErrorCode) {
  if (RunningUnderWine()) {
    // Wine ships a help engine that opens a window of its own and waits for the user there;
    // current Windows has none, and the call fails at once.
    GTEST_SKIP() << "Wine's help engine waits for the user";
  }
  Win32Dialogs dialogs;
  EXPECT_NE(dialogs.ShowHelpFile(0, "C:\\nonexistent\\tavio.hlp", 3, 0), 0u);
}

TEST(GlobalMemoryTest, AllocateLockSizeFree) {
  GlobalMemory memory;
  const std::intptr_t handle = memory.Allocate(26, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(handle, 0);
  // The system may round a block up, so 26 is a lower bound; index 25 below is the last byte asked
  // for.
  EXPECT_GE(memory.SizeOf(handle), 26u);
  auto* bytes = static_cast<unsigned char*>(memory.Lock(handle));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[25], 0);
  memory.Unlock(handle);
  EXPECT_TRUE(memory.Free(handle));
}

}  // namespace
}  // namespace kt::win32
