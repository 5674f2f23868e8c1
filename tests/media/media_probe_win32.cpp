/*
 * Runs the probe on Windows with the MCI media port, a message queue pumped by hand and the system
 * tick count.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/win32/mci_media_api.h"
#include "tests/media/media_probe.h"

namespace kt::probe {

void SetUpOutput() {
  // Text mode would end every line with a carriage return.
  _setmode(_fileno(stdout), _O_BINARY);
}

std::unique_ptr<MediaApi> MakeMediaApi() {
  return std::make_unique<win32::MciMediaApi>();
}

void Service(int milliseconds) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    // Sleeps until a message comes or the time is up; now < end here, so the unsigned difference
    // cannot wrap.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
  }
}

long long Now() {
  return static_cast<long long>(GetTickCount64());
}

}  // namespace kt::probe
