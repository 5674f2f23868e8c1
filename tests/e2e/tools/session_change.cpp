// Test tool for the Wine cases: tells the running program that the session was locked or
// unlocked ("lock" or "unlock"), as Windows does, with WM_WTSSESSION_CHANGE posted to the
// program's presence window. Wine never sends the message itself: its session notifications
// are registered but never come. Exit status 0 when the window was found, 1 otherwise.

#include "platform/win32/win32_presence_watch.h"

#include <wtsapi32.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 || (std::wcscmp(argv[1], L"lock") != 0 && std::wcscmp(argv[1], L"unlock") != 0)) {
    std::fputs("usage: kt_session_change lock|unlock\n", stderr);
    return 2;
  }
  const WPARAM change = std::wcscmp(argv[1], L"lock") == 0 ? WTS_SESSION_LOCK : WTS_SESSION_UNLOCK;
  HWND window = FindWindowW(kt::win32::Win32PresenceWatch::kWindowClass, nullptr);
  if (window == nullptr) {
    std::fputs("no presence window\n", stderr);
    return 1;
  }
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return PostMessageW(window, WM_WTSSESSION_CHANGE, change, static_cast<LPARAM>(session)) ? 0 : 1;
}
