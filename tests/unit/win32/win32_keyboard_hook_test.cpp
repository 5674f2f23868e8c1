#include "platform/win32/win32_keyboard_hook.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt::win32 {
namespace {

// Answers with a set decision and keeps what it was asked.
class ScriptedHandler : public KeyEventHandler {
 public:
  KeyDecision OnKeyEvent(const KeyEventRecord& record) override {
    records.push_back(record);
    return answer;
  }
  void OnPanelShortcut() override { ++panel_openings; }

  KeyDecision answer;
  std::vector<KeyEventRecord> records;
  int panel_openings = 0;
};

// Dispatches what the thread's queue holds now.
void PumpPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

class Win32KeyboardHookTest : public ::testing::Test {
 protected:
  DispatchGate gate_;
  Win32KeyboardHook hook_{GetModuleHandleW(nullptr), gate_};
  ScriptedHandler handler_;
};

TEST_F(Win32KeyboardHookTest, CopiesTheRecordAndSwallowsWhatTheHandlerSwallows) {
  ASSERT_TRUE(hook_.InstallHook(handler_));
  KBDLLHOOKSTRUCT system_record{};
  system_record.vkCode = 0x41;
  system_record.scanCode = 0x1E;
  system_record.flags = 0xA0;
  system_record.time = 123456;
  system_record.dwExtraInfo = 0x1234567890ULL;
  for (const bool swallow : {false, true}) {
    handler_.answer = {.swallow = swallow, .open_panel = false};
    EXPECT_EQ(hook_.HandleRecord(system_record), swallow);
  }
  ASSERT_EQ(handler_.records.size(), 2u);
  const KeyEventRecord& copy = handler_.records[0];
  EXPECT_EQ(copy.vk_code, 0x41u);
  EXPECT_EQ(copy.scan_code, 0x1Eu);
  EXPECT_EQ(copy.flags, 0xA0u);
  EXPECT_EQ(copy.time, 123456u);
  EXPECT_EQ(copy.extra_info, 0x1234567890ULL);
}

TEST_F(Win32KeyboardHookTest, OpensThePanelOnlyAfterTheProcedureReturned) {
  ASSERT_TRUE(hook_.InstallHook(handler_));
  handler_.answer = {.swallow = false, .open_panel = true};
  KBDLLHOOKSTRUCT system_record{};
  system_record.vkCode = 0xBB;
  system_record.flags = 0xA0;
  EXPECT_FALSE(hook_.HandleRecord(system_record));
  EXPECT_EQ(handler_.panel_openings, 0) << "not inside the procedure";
  PumpPending();
  EXPECT_EQ(handler_.panel_openings, 1);
}

TEST_F(Win32KeyboardHookTest, NothingReachesARemovedHook) {
  ASSERT_TRUE(hook_.InstallHook(handler_));
  ASSERT_TRUE(hook_.InstallHook(handler_)) << "installing again replaces the hook";
  hook_.RemoveHook();
  EXPECT_FALSE(hook_.installed());
  handler_.answer = {.swallow = true, .open_panel = true};
  KBDLLHOOKSTRUCT system_record{};
  EXPECT_FALSE(hook_.HandleRecord(system_record));
  PumpPending();
  EXPECT_TRUE(handler_.records.empty());
  EXPECT_EQ(handler_.panel_openings, 0);
  hook_.RemoveHook();  // harmless twice
}

TEST_F(Win32KeyboardHookTest, TakesAltFromTheKeyboardWhereTheRecordLacksIt) {
  ASSERT_TRUE(hook_.InstallHook(handler_));
  KBDLLHOOKSTRUCT plus{};
  plus.vkCode = 0xBB;
  plus.flags = 0x80;
  hook_.HandleRecord(plus);
  ASSERT_EQ(handler_.records.size(), 1u);
  EXPECT_EQ(handler_.records[0].flags, 0x80u) << "Alt is up";

  INPUT alt[2] = {};
  alt[0].type = alt[1].type = INPUT_KEYBOARD;
  alt[0].ki.wVk = alt[1].ki.wVk = VK_MENU;
  alt[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(1, &alt[0], sizeof(INPUT)), 1u);
  PumpPending();
  if ((GetAsyncKeyState(VK_MENU) & 0x8000) == 0) {
    SendInput(1, &alt[1], sizeof(INPUT));
    GTEST_SKIP() << "injected keys do not reach the key state here";
  }
  handler_.records.clear();
  hook_.HandleRecord(plus);
  SendInput(1, &alt[1], sizeof(INPUT));
  PumpPending();
  ASSERT_FALSE(handler_.records.empty());
  EXPECT_EQ(handler_.records.front().flags, 0xA0u);
}

TEST_F(Win32KeyboardHookTest, TheSystemCallsTheProcedureForEveryKey) {
  ASSERT_TRUE(hook_.InstallHook(handler_));
  handler_.answer = {.swallow = true, .open_panel = false};
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = 'Q';
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
  PumpPending();
  if (handler_.records.empty()) {
    GTEST_SKIP() << "injected keys reach no low-level hook here";
  }
  ASSERT_EQ(handler_.records.size(), 2u);
  EXPECT_EQ(handler_.records[0].vk_code, static_cast<std::uint32_t>('Q'));
  EXPECT_EQ(handler_.records[0].flags & kKeyFlagRelease, 0u);
  EXPECT_EQ(handler_.records[1].vk_code, static_cast<std::uint32_t>('Q'));
  EXPECT_NE(handler_.records[1].flags & kKeyFlagRelease, 0u);
  // Swallowed: the key never changed the key state the thread sees.
  EXPECT_EQ(GetKeyState('Q') & 0x8000, 0);
}

}  // namespace
}  // namespace kt::win32
