// Test tool for the Wine cases: for every window of the class argv[1], top-level or child,
// prints one line in UTF-8: "parent TITLE | CLASS | visible 0/1 | x y w h", the title and
// class of the window that holds it, whether it shows and its screen rectangle. Exit status
// 0 when such a window was found, 1 otherwise.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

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

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring TitleOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

struct Search {
  std::wstring wanted;
  int found = 0;
};

void Report(HWND window, Search& search) {
  if (ClassOf(window) != search.wanted) {
    return;
  }
  ++search.found;
  HWND parent = GetAncestor(window, GA_PARENT);
  RECT rect{};
  GetWindowRect(window, &rect);
  std::printf("parent %s | %s | visible %d | %ld %ld %ld %ld\n", ToUtf8(TitleOf(parent)).c_str(),
              ToUtf8(ClassOf(parent)).c_str(), IsWindowVisible(window) ? 1 : 0, rect.left, rect.top,
              rect.right - rect.left, rect.bottom - rect.top);
}

BOOL CALLBACK VisitChild(HWND window, LPARAM param) {
  Report(window, *reinterpret_cast<Search*>(param));
  return TRUE;
}

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM param) {
  Report(window, *reinterpret_cast<Search*>(param));
  // EnumChildWindows walks the children's children too.
  EnumChildWindows(window, VisitChild, param);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: kt_window_parent CLASS\n", stderr);
    return 2;
  }
  Search search{argv[1]};
  EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found > 0 ? 0 : 1;
}
