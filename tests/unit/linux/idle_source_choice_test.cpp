// Which idle source each kind of session gets: on X11 the X server's counter first; in a
// Wayland session never XWayland's counter, the compositor's own notices in their order, and
// mutter's bus service in either kind when nothing else is there.

#include "platform/linux/idle_source_choice.h"

#include <gtest/gtest.h>

namespace kt::gtk {
namespace {

struct ChoiceCase {
  const char* name;
  SessionKind session;
  IdleOffers offers;
  IdleSource expected;
};

TEST(IdleSourceChoiceTest, EachSessionGetsTheSourceItCanTrust) {
  const ChoiceCase cases[] = {
      {"x11 with sync", SessionKind::kX11, {.x_sync = true}, IdleSource::kXSync},
      {"x11 sync before mutter",
       SessionKind::kX11,
       {.x_sync = true, .mutter_idle_monitor = true},
       IdleSource::kXSync},
      {"x11 without sync, gnome",
       SessionKind::kX11,
       {.mutter_idle_monitor = true},
       IdleSource::kMutterIdleMonitor},
      {"x11 with nothing", SessionKind::kX11, {}, IdleSource::kNone},
      {"x11 ignores wayland notices",
       SessionKind::kX11,
       {.ext_idle_notifier = true, .kde_idle = true},
       IdleSource::kNone},
      {"wayland never trusts xwayland's counter",
       SessionKind::kWayland,
       {.x_sync = true},
       IdleSource::kNone},
      {"wayland standard notice first",
       SessionKind::kWayland,
       {.x_sync = true, .ext_idle_notifier = true, .kde_idle = true, .mutter_idle_monitor = true},
       IdleSource::kExtIdleNotifier},
      {"sway 1.7 and kde",
       SessionKind::kWayland,
       {.x_sync = true, .kde_idle = true},
       IdleSource::kKdeIdle},
      {"gnome on wayland",
       SessionKind::kWayland,
       {.x_sync = true, .mutter_idle_monitor = true},
       IdleSource::kMutterIdleMonitor},
      {"wayland with nothing", SessionKind::kWayland, {}, IdleSource::kNone},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(ChooseIdleSource(c.session, c.offers), c.expected) << c.name;
  }
}

TEST(IdleSourceChoiceTest, TheLineForNoneNamesWhatIsMissing) {
  EXPECT_NE(NoIdleSourceLine(SessionKind::kX11).find("SYNC"), std::string_view::npos);
  EXPECT_NE(NoIdleSourceLine(SessionKind::kWayland).find("ext-idle-notify"),
            std::string_view::npos);
  for (const SessionKind kind : {SessionKind::kX11, SessionKind::kWayland}) {
    EXPECT_NE(NoIdleSourceLine(kind).find("counted as work"), std::string_view::npos);
  }
}

}  // namespace
}  // namespace kt::gtk
