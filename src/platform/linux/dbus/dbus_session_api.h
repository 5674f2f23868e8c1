#pragma once

#include "platform/session_api.h"

namespace kt::gtk {

// The user's session over D-Bus, asynchronously, so the user-interface thread never waits.
// Implements the lock twice, because neither way works everywhere: logind's LockSession for
// the caller's own session on the system bus (logind answers even when no screen locker
// listens for its signal), and the freedesktop screen saver's Lock on the session bus (which
// the desktops' lockers serve). Every failure, a missing bus included, is ignored.
class DbusSessionApi : public SessionApi {
 public:
  void LockWorkstation() override;
  // Through GIO's default handler for the address's scheme.
  void OpenAddress(std::string_view address) override;
};

}  // namespace kt::gtk
