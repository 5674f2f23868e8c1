#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None, ...) would replace.
#include "platform/linux/x11/xi2_keyboard_hook.h"

namespace kt::gtk {
namespace {

class NoKeys : public KeyEventHandler {
 public:
  KeyDecision OnKeyEvent(const KeyEventRecord&) override { return {}; }
  void OnPanelShortcut() override {}
};

TEST(Xi2KeyboardHook, WithoutADisplayThereIsNoHookAndNoFailure) {
  Xi2KeyboardHook hook(":4096");  // no server answers there
  NoKeys handler;
  EXPECT_FALSE(hook.InstallHook(handler));
  hook.RemoveHook();
}

}  // namespace
}  // namespace kt::gtk
