// Stands in for the default handler of an address scheme in the session tests: writes the
// show command it was started with to the file that KT_SHOW_PROBE_OUT names, then signals
// the event that KT_SHOW_PROBE_EVENT names.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/,
                    HINSTANCE /*previous*/,
                    PWSTR /*command_line*/,
                    int show) {
  const std::wstring out = Environment(L"KT_SHOW_PROBE_OUT");
  const std::wstring event_name = Environment(L"KT_SHOW_PROBE_EVENT");
  if (out.empty() || event_name.empty()) {
    return 2;
  }
  if (FILE* file = _wfopen(out.c_str(), L"w")) {
    std::fprintf(file, "%d", show);
    std::fclose(file);
  }
  if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, event_name.c_str())) {
    SetEvent(event);
    CloseHandle(event);
  }
  return 0;
}
