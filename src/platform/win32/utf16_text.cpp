#include "platform/win32/utf16_text.h"

#include "platform/win32/windows_headers.h"

namespace kt::win32 {
namespace {

// The conversion with the given flags: zero replaces what is not valid with U+FFFD,
// MB_ERR_INVALID_CHARS or WC_ERR_INVALID_CHARS makes it fail instead.
std::optional<std::wstring> ToWide(std::string_view utf8, DWORD flags) {
  if (utf8.empty()) {
    return std::wstring();
  }
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
  if (length <= 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
  return wide;
}

std::optional<std::string> ToUtf8(std::wstring_view wide, DWORD flags) {
  if (wide.empty()) {
    return std::string();
  }
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) {
    return std::nullopt;
  }
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  return ToWide(utf8, 0).value_or(std::wstring());
}

std::string Narrow(std::wstring_view wide) {
  return ToUtf8(wide, 0).value_or(std::string());
}

std::optional<std::wstring> TryWiden(std::string_view utf8) {
  return ToWide(utf8, MB_ERR_INVALID_CHARS);
}

std::optional<std::string> TryNarrow(std::wstring_view wide) {
  return ToUtf8(wide, WC_ERR_INVALID_CHARS);
}

}  // namespace kt::win32
