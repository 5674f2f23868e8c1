#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

namespace kt::win32 {

// A form window's tooltip: a common-controls tooltip in tracking mode, shown below the pointer
// once it has rested over an element for the system's hover time. The form names the text
// for the element under the pointer; the owner window passes on its timer and hides the tip
// on a press, on leaving and on hiding.
class Win32ToolTip {
 public:
  static constexpr UINT_PTR kTimerId = 0x4B54;  // the owner's WM_TIMER id for the hover delay

  Win32ToolTip(HWND owner, HFONT font);
  Win32ToolTip(const Win32ToolTip&) = delete;
  Win32ToolTip& operator=(const Win32ToolTip&) = delete;
  ~Win32ToolTip();

  // The text for the element under the pointer; empty for none.
  void SetText(std::string_view text);
  // The owner's WM_TIMER with kTimerId: the pointer has rested.
  void OnHoverDelay();
  void Hide();
  bool Visible() const { return shown_; }

 private:
  TTTOOLINFOW ToolInfo();

  HWND owner_;
  HWND tip_ = nullptr;
  std::wstring text_;
  bool shown_ = false;
};

}  // namespace kt::win32
