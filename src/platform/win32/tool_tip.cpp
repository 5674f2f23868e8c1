#include "platform/win32/tool_tip.h"

#include <commctrl.h>

#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

constexpr int kBelowPointer = 20;  // device pixels from the pointer's hot spot

}  // namespace

Win32ToolTip::Win32ToolTip(HWND owner, HFONT font) : owner_(owner) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  tip_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                         WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr, nullptr, nullptr);
  if (tip_ == nullptr) {
    return;
  }
  if (font != nullptr) {
    // The control uses the font without owning it, so the font must live as long as the tip.
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  TTTOOLINFOW tool = ToolInfo();
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

Win32ToolTip::~Win32ToolTip() {
  KillTimer(owner_, kTimerId);
  if (tip_ != nullptr) {
    DestroyWindow(tip_);
  }
}

// The result points into text_, so it is built anew for each message; one kept across an
// assignment to text_ would point at old storage. Window and id together name the tool and must be
// the same in every message.
TTTOOLINFOW Win32ToolTip::ToolInfo() {
  // The size of the structure that every version of the control accepts.
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner_;
  tool.uId = 1;
  tool.lpszText = text_.data();
  return tool;
}

void Win32ToolTip::SetText(std::string_view text) {
  Hide();
  text_ = Widen(text);
  if (text_.empty() || tip_ == nullptr) {
    return;
  }
  TTTOOLINFOW tool = ToolInfo();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  UINT hover_ms = 0;
  if (!SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hover_ms, 0) || hover_ms == 0) {
    hover_ms = 400;
  }
  SetTimer(owner_, kTimerId, hover_ms, nullptr);
}

void Win32ToolTip::OnHoverDelay() {
  // System timers repeat; without this the tip would be placed again after every hover interval.
  KillTimer(owner_, kTimerId);
  POINT pointer{};
  if (text_.empty() || tip_ == nullptr || !GetCursorPos(&pointer)) {
    return;
  }
  // Placed before it is activated, so it appears where it belongs: a pointer at (300, 400) puts it
  // at (300, 420).
  SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(pointer.x, pointer.y + kBelowPointer));
  TTTOOLINFOW tool = ToolInfo();
  SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  shown_ = true;
}

void Win32ToolTip::Hide() {
  KillTimer(owner_, kTimerId);
  if (shown_ && tip_ != nullptr) {
    TTTOOLINFOW tool = ToolInfo();
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  }
  shown_ = false;
}

}  // namespace kt::win32
