/*
 * Checks how the keyboard hook judges its surroundings, without needing a display server. One test
 * feeds pairs of environment variables to the Wayland check; the other points a hook at a display
 * that does not answer and expects a plain refusal.
 */
#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None, ...) would replace.
#include "platform/gtk/xi2_keyboard_hook.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace kt::gtk {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // Copied before setenv below, which may invalidate the pointer getenv returned. A variable
      // that was not set leaves this without a value, so the destructor unsets it again.
      old_ = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Xi2KeyboardHook, TellsAWaylandSessionFromItsEnvironment) {
  struct Case {
    const char* wayland_display;
    const char* session_type;
    bool wayland;
  };
  // Either variable is enough: "wayland-1" gives true even beside a session type of "x11".
  const Case cases[] = {
      {nullptr, nullptr, false},    {nullptr, "x11", false},    {"", "x11", false},
      {"wayland-0", nullptr, true}, {nullptr, "wayland", true}, {"wayland-1", "x11", true},
      {"", "tty", false},
  };
  for (const Case& c : cases) {
    ScopedEnv display("WAYLAND_DISPLAY", c.wayland_display);
    ScopedEnv type("XDG_SESSION_TYPE", c.session_type);
    EXPECT_EQ(Xi2KeyboardHook::IsWaylandSession(), c.wayland)
        << (c.wayland_display ? c.wayland_display : "-") << " "
        << (c.session_type ? c.session_type : "-");
  }
}

class NoKeys : public KeyEventHandler {
 public:
  KeyDecision OnKeyEvent(const KeyEventRecord&) override { return {}; }
  void OnPanelShortcut() override {}
};

TEST(Xi2KeyboardHook, WithoutADisplayThereIsNoHookAndNoFailure) {
  Xi2KeyboardHook hook(":4096");  // no server answers there
  NoKeys handler;
  EXPECT_FALSE(hook.InstallHook(handler));
  // Removal after a refused installation must do no harm, so the test calls it too.
  hook.RemoveHook();
}

}  // namespace
}  // namespace kt::gtk
