// Test tool for the Wine cases: prints, in UTF-8, the texts of the static controls of every
// visible top-level window titled exactly argv[1] (a message box shows its message in one),
// one line each; with "--dismiss" it then presses the window's OK button. Exit status 0 when
// such a window was found, 1 otherwise.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  std::wstring title;
  std::vector<HWND> windows;
};

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (IsWindowVisible(window) && TextOf(window) == search->title) {
    search->windows.push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
  wchar_t class_name[32] = {};
  GetClassNameW(child, class_name, 32);
  if (lstrcmpiW(class_name, L"Static") == 0) {
    const std::wstring text = TextOf(child);
    if (!text.empty()) {
      std::printf("%s\n", ToUtf8(text).c_str());
    }
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: window_text TITLE [--dismiss]\n", stderr);
    return 2;
  }
  Search search{argv[1], {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  const bool dismiss = argc > 2 && std::wstring(argv[2]) == L"--dismiss";
  for (HWND window : search.windows) {
    EnumChildWindows(window, PrintStatic, 0);
    if (dismiss) {
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
  }
  std::fflush(stdout);
  return search.windows.empty() ? 1 : 0;
}
