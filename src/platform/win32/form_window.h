#pragma once

#include "platform/win32/windows_headers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/win32/dispatch_gate.h"
#include "platform/win32/gdi_fonts.h"
#include "platform/win32/paint_buffer.h"
#include "platform/win32/tool_tip.h"
#include "platform/window_system.h"

namespace kt::win32 {

// What a form window needs of the window system that makes it.
struct FormWindowContext {
  HINSTANCE instance = nullptr;
  GdiFonts* fonts = nullptr;
  DispatchGate* gate = nullptr;
  HCURSOR hand_cursor = nullptr;
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;
};

// A form's window: a borderless popup (WS_POPUP) with no task-bar button (WS_EX_TOOLWINDOW),
// layered for whole-window opacity (WS_EX_LAYERED, fully opaque until told otherwise), made
// topmost with SetWindowPos on request. Paints are double-buffered: the invalid rectangles are
// drawn into a memory bitmap, each clipped to itself, and copied to the window in one go, so
// every frame on the screen is complete. Clicks are reported on release at the press's spot,
// double clicks from the class's CS_DBLCLKS messages. Elements' tooltips show in a tracking
// tooltip control after the system's hover time.
//
// The keyboard: Windows holds the desktop's keys with the low-level keyboard hook, not with
// this window. GrabKeyboard brings the window to the foreground so that the keys the hook lets
// through (and the form's own key presses) reach it; it fails only when the system refuses.
// Input that arrives while a handler runs (a modal message box is up) is dropped; paints are not.
class Win32FormWindow : public FormWindow {
 public:
  static constexpr wchar_t kClassName[] = L"KorvelTavioForm";

  // Registers the window class once per instance; false on failure.
  static bool EnsureClassRegistered(HINSTANCE instance);

  Win32FormWindow(const FormWindowSpec& spec,
                  FormWindowEvents& events,
                  const FormWindowContext& context);
  ~Win32FormWindow() override;
  Win32FormWindow(const Win32FormWindow&) = delete;
  Win32FormWindow& operator=(const Win32FormWindow&) = delete;

  void Show() override;
  void Activate() override;
  void Hide() override;
  void SetBounds(const RectF& bounds) override;
  void Maximize() override;
  void SetTopmost() override;
  void SetSkipTaskbar() override;
  void SetOpacity(std::uint8_t alpha) override;
  void Invalidate(const RectF& rect) override;
  void SetCursor(CursorShape shape) override;
  void SetToolTip(std::string_view text) override;
  bool GrabKeyboard() override;
  void ReleaseKeyboard() override;
  std::uintptr_t NativeHandle() const override;

  HWND Handle() const { return hwnd_; }

  // While the window is hidden: paints the whole form once into the paint buffer, which is
  // kept for the first paint after Show, so that the pictures it draws are decoded and its
  // fonts made before the form comes up. Called from inside a handler.
  void PrepareFirstPaint();

  // Told when the form is shown, and hidden again (once each way).
  std::function<void(bool shown)> on_shown_changed;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void PointerDown(PointerButton button, LPARAM lparam, bool double_click);
  void PointerUp(PointerButton button, LPARAM lparam);
  void Deliver(const std::function<void()>& event);
  HCURSOR CurrentCursor() const;
  double FormX(LPARAM lparam) const;
  double FormY(LPARAM lparam) const;

  FormWindowEvents& events_;
  FormWindowContext context_;
  const DisplayScale& scale_;
  HBRUSH background_ = nullptr;
  HWND hwnd_ = nullptr;
  CursorShape cursor_ = CursorShape::kArrow;
  std::array<bool, 3> pressed_{};
  std::array<POINT, 3> press_spot_{};
  wchar_t high_surrogate_ = 0;
  bool tracking_leave_ = false;
  bool shown_ = false;
  bool notice_ = false;                     // a notice: never activated, clicks pass through
  std::unique_ptr<Win32ToolTip> tool_tip_;  // made on the first tooltip text
  PaintBuffer paint_buffer_;
};

}  // namespace kt::win32
