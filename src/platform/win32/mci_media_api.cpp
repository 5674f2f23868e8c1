// Implements the media port with winmm's command-string interface. Everything but the
// short-name substitution is the system's own: parsing, devices, error numbers and blocking
// ("wait") are those of the installed drivers.

#include "platform/win32/mci_media_api.h"

#include <windows.h>

#include <mmsystem.h>

#include <cwctype>
#include <vector>

#include "platform/win32/utf16_text.h"

namespace kt::win32 {
namespace {

bool IsAscii(std::wstring_view text) {
  for (wchar_t c : text) {
    if (c > 0x7F) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Each check that fails hands the command back as it came, so a missing quote or a path the system
// cannot shorten still reaches MCI as written.
std::wstring WithShortOpenPath(std::wstring command) {
  constexpr std::wstring_view kOpen = L"open ";
  if (command.size() <= kOpen.size()) {
    return command;
  }
  for (std::size_t i = 0; i < kOpen.size(); ++i) {
    if (std::towlower(command[i]) != kOpen[i]) {
      return command;
    }
  }
  std::size_t start = command.find_first_not_of(L' ', kOpen.size());
  if (start == std::wstring::npos) {
    return command;
  }
  std::size_t end;
  std::wstring path;
  // In `open "é b.wav" alias m` the quote is at 5 and its partner at 13: path becomes the seven
  // characters between, and end moves to 14 so that the replacement takes both quotes with it.
  if (command[start] == L'"') {
    end = command.find(L'"', start + 1);
    if (end == std::wstring::npos) {
      return command;
    }
    path = command.substr(start + 1, end - start - 1);
    ++end;
  } else {
    end = command.find(L' ', start);
    if (end == std::wstring::npos) {
      end = command.size();
    }
    path = command.substr(start, end - start);
  }
  if (IsAscii(path)) {
    return command;
  }
  // Without a buffer the call returns the size needed, terminator included; it returns 0 when the
  // path cannot be resolved, for example when no such file exists.
  DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) {
    return command;
  }
  std::vector<wchar_t> buffer(size);
  DWORD written = GetShortPathNameW(path.c_str(), buffer.data(), size);
  // Success returns the length without the terminator, so a value of size or more means that the
  // name no longer fitted.
  if (written == 0 || written >= size) {
    return command;
  }
  std::wstring short_path(buffer.data(), written);
  // A volume without short names can give the long name back, which would gain nothing.
  if (!IsAscii(short_path)) {
    return command;
  }
  if (short_path.find(L' ') != std::wstring::npos) {
    short_path = L"\"" + short_path + L"\"";
  }
  return command.replace(start, end - start, short_path);
}

MediaApi::Reply MciMediaApi::SendCommand(std::string_view command, std::size_t reply_capacity) {
  std::wstring wide = WithShortOpenPath(Widen(command));
  // The extra element keeps the text terminated, and the buffer non-empty when the capacity is 0.
  std::vector<wchar_t> buffer(reply_capacity + 1, L'\0');
  MCIERROR error = mciSendStringW(wide.c_str(), reply_capacity > 0 ? buffer.data() : nullptr,
                                  static_cast<UINT>(reply_capacity), nullptr);
  Reply reply;
  reply.error = static_cast<uint32_t>(error);
  if (reply_capacity > 0) {
    reply.text = Narrow(std::wstring_view(buffer.data()));
  }
  return reply;
}

int MciMediaApi::CurrentMinute() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wMinute;
}

}  // namespace kt::win32
