/*
 * Checks that IsWaylandSession answers from WAYLAND_DISPLAY and XDG_SESSION_TYPE: a non-empty
 * display name or the type "wayland" is enough by itself, and an empty display name counts as
 * none. Scoped guards set both variables for one case and restore them when it ends, so no case
 * sees the values of the one before.
 */
#include <gtest/gtest.h>

#include "platform/linux/wayland/wayland_session.h"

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
      // Copied at once, because the setenv or unsetenv below may invalidate the pointer getenv
      // returned.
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
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WaylandSession, IsToldFromTheEnvironment) {
  struct Case {
    const char* wayland_display;
    const char* session_type;
    bool wayland;
  };
  const Case cases[] = {
      {nullptr, nullptr, false},    {nullptr, "x11", false},    {"", "x11", false},
      {"wayland-0", nullptr, true}, {nullptr, "wayland", true}, {"wayland-1", "x11", true},
      {"", "tty", false},
  };
  for (const Case& c : cases) {
    ScopedEnv display("WAYLAND_DISPLAY", c.wayland_display);
    ScopedEnv type("XDG_SESSION_TYPE", c.session_type);
    EXPECT_EQ(IsWaylandSession(), c.wayland) << (c.wayland_display ? c.wayland_display : "-") << " "
                                             << (c.session_type ? c.session_type : "-");
  }
}

}  // namespace
}  // namespace kt::gtk
