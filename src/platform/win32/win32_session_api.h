#pragma once

#include "platform/session_api.h"

namespace kt::win32 {

// The user's session on Windows: LockWorkStation, which returns at once while the lock
// screen follows. Where the system refuses (no interactive desktop, or Wine, which has no
// lock screen) nothing happens and nothing is reported. Addresses go to the shell's default
// handler for their scheme.
class Win32SessionApi : public SessionApi {
 public:
  void LockWorkstation() override;
  // ShellExecuteW with the default verb, no owner, parameters or folder, shown (SW_SHOW).
  void OpenAddress(std::string_view address) override;
};

}  // namespace kt::win32
