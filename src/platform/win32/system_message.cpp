/*
 * Turns a system error code into one line of text, falling back to the bare number when the system
 * has no message for it.
 */
#include "platform/win32/system_message.h"

#include "platform/win32/utf16_text.h"

namespace kt::win32 {

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text;
  if (length > 0 && buffer != nullptr) {
    text.assign(buffer, length);
  }
  if (buffer != nullptr) {
    LocalFree(buffer);
  }
  // System messages usually end in a full stop and a line break, which would spoil a sentence
  // built around them.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  if (text.empty()) {
    return "Error " + std::to_string(code);
  }
  return Narrow(text);
}

}  // namespace kt::win32
