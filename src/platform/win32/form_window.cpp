#include "platform/win32/form_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/display_scale.h"
#include "platform/win32/gdi_painter.h"
#include "platform/win32/utf16_text.h"
#include "toolkit/form_font.h"

namespace kt::win32 {

namespace {

// More invalid rectangles than this are painted as their bounding box.
constexpr DWORD kMaxPaintRects = 16;

std::size_t ButtonIndex(PointerButton button) {
  return static_cast<std::size_t>(button);
}

}  // namespace

// Looks the class up first, since registering the same name again would fail; a class already
// there counts as success.
bool Win32FormWindow::EnsureClassRegistered(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, kClassName, &existing)) {
    return true;
  }
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  // Without this style the second press would come as another button-down message, and
  // OnDoubleClick would not be called.
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kClassName;
  return RegisterClassExW(&window_class) != 0;
}

Win32FormWindow::Win32FormWindow(const FormWindowSpec& spec,
                                 FormWindowEvents& events,
                                 const FormWindowContext& context)
    : events_(events),
      context_(context),
      scale_(context.fonts->Scale()),
      notice_(spec.role == WindowRole::kNotice) {
  background_ =
      CreateSolidBrush(RGB(spec.background.red, spec.background.green, spec.background.blue));
  const RECT bounds = scale_.ToDeviceRect(spec.bounds);
  const DWORD style = spec.borderless ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  EnsureClassRegistered(context_.instance);
  // A notice is never activated, stays above other windows, and lets clicks through to what
  // lies under it (a layered window that is transparent to the pointer).
  const DWORD ex_style =
      WS_EX_TOOLWINDOW | WS_EX_LAYERED |
      (notice_ ? WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TRANSPARENT : DWORD{0});
  hwnd_ =
      CreateWindowExW(ex_style, kClassName, Widen(spec.caption).c_str(), style | WS_CLIPCHILDREN,
                      bounds.left, bounds.top, bounds.right - bounds.left,
                      bounds.bottom - bounds.top, nullptr, nullptr, context_.instance, this);
  if (hwnd_ == nullptr) {
    return;
  }
  // A layered window shows nothing until its attributes are set.
  SetLayeredWindowAttributes(hwnd_, 0, 255, LWA_ALPHA);
  if (context_.big_icon != nullptr) {
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(context_.big_icon));
  }
  if (context_.small_icon != nullptr) {
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(context_.small_icon));
  }
}

Win32FormWindow::~Win32FormWindow() {
  // The tooltip was made with hwnd_ as its window, so it goes while that handle is still valid.
  tool_tip_.reset();
  if (hwnd_ != nullptr) {
    // From here on WindowProc finds null and leaves the messages of the destruction to
    // DefWindowProcW.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  DeleteObject(background_);
}

void Win32FormWindow::Show() {
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  // Sends a pending WM_PAINT at once, so the form is drawn before on_shown_changed hears of it.
  UpdateWindow(hwnd_);
  if (!shown_) {
    shown_ = true;
    if (on_shown_changed) {
      on_shown_changed(true);
    }
  }
}

void Win32FormWindow::Activate() {
  if (notice_) {
    return;
  }
  // Windows may refuse the foreground to a program the user is not typing into, and Wine 8
  // leaves the X focus where it was; the form then stays shown without the focus, and Esc
  // reaches it after a click on the panel.
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

void Win32FormWindow::Hide() {
  if (tool_tip_ != nullptr) {
    tool_tip_->Hide();
  }
  ShowWindow(hwnd_, SW_HIDE);
  // The buffer is needed only for painting; the next Prepare provides one again.
  paint_buffer_.Release();
  if (shown_) {
    shown_ = false;
    if (on_shown_changed) {
      on_shown_changed(false);
    }
  }
}

void Win32FormWindow::PrepareFirstPaint() {
  RECT client{};
  if (shown_ || hwnd_ == nullptr || !GetClientRect(hwnd_, &client) || client.right <= 0 ||
      client.bottom <= 0) {
    return;
  }
  HDC window_dc = GetDC(hwnd_);
  // The window's DC serves only to prepare the buffer; the drawing below goes to the buffer.
  HDC buffer_dc = paint_buffer_.Prepare(window_dc, client.right, client.bottom);
  ReleaseDC(hwnd_, window_dc);
  if (buffer_dc == nullptr) {
    return;
  }
  // Nothing is copied to the window; the buffer stays for the first paint after the show.
  GdiPainter painter(buffer_dc, *context_.fonts);
  events_.OnPaint(painter, scale_.ToFormRect(client));
}

void Win32FormWindow::SetBounds(const RectF& bounds) {
  // The size comes from the rounded edges, not from a rounded width, so that neighbouring
  // rectangles meet. At 144 DPI, edges 1 and 4 become 2 and 6, a width of 4, where scaling the
  // width 3 by itself would give 5.
  const RECT rect = scale_.ToDeviceRect(bounds);
  SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormWindow::Maximize() {
  // A borderless form "maximised" covers the whole primary monitor, task bar included.
  const RECT rect = PrimaryMonitorRect();
  SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormWindow::SetTopmost() {
  SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32FormWindow::SetSkipTaskbar() {
  const LONG_PTR ex_style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  // WS_EX_APPWINDOW forces a task-bar button, so it is cleared as the tool-window bit is set.
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, (ex_style | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
}

void Win32FormWindow::SetOpacity(std::uint8_t alpha) {
  // Layered from the start, but made sure of here, the other extended bits kept.
  const LONG_PTR ex_style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  if ((ex_style & WS_EX_LAYERED) == 0) {
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex_style | WS_EX_LAYERED);
  }
  SetLayeredWindowAttributes(hwnd_, 0, alpha, LWA_ALPHA);
}

void Win32FormWindow::Invalidate(const RectF& rect) {
  // Rounding outwards could make an empty rectangle a pixel wide: at 144 DPI, both edges at 1
  // would become 1 and 2.
  if (rect.IsEmpty()) {
    return;
  }
  const RECT device = scale_.ToDeviceRectOutward(rect);
  // No erase is asked for, because Paint covers the area from its buffer and a background drawn
  // first would flicker.
  InvalidateRect(hwnd_, &device, FALSE);
}

void Win32FormWindow::SetCursor(CursorShape shape) {
  cursor_ = shape;
  POINT pointer{};
  // WM_SETCURSOR comes when the mouse moves, so under a resting pointer the new shape has to be
  // set here.
  if (GetCursorPos(&pointer) && WindowFromPoint(pointer) == hwnd_) {
    ::SetCursor(CurrentCursor());
  }
}

void Win32FormWindow::SetToolTip(std::string_view text) {
  if (tool_tip_ == nullptr) {
    if (text.empty() || hwnd_ == nullptr) {
      return;
    }
    const FontSpec font{std::string(ui::kDefaultFontFace), ui::kDefaultFontPoints, false};
    tool_tip_ = std::make_unique<Win32ToolTip>(hwnd_, context_.fonts->Get(font));
  }
  tool_tip_->SetText(text);
}

bool Win32FormWindow::GrabKeyboard() {
  Activate();
  // Activate reports nothing and the system may refuse it, so the outcome is read back.
  return GetForegroundWindow() == hwnd_;
}

void Win32FormWindow::ReleaseKeyboard() {}

std::uintptr_t Win32FormWindow::NativeHandle() const {
  return reinterpret_cast<std::uintptr_t>(hwnd_);
}

LRESULT CALLBACK Win32FormWindow::WindowProc(HWND hwnd,
                                             UINT message,
                                             WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* window = static_cast<Win32FormWindow*>(create->lpCreateParams);
    // OnMessage hands hwnd_ to DefWindowProcW, and the constructor has not assigned it yet at this
    // point. Messages that come before WM_NCCREATE find no object and take the default path below.
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Win32FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) {
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  return window->OnMessage(message, wparam, lparam);
}

LRESULT Win32FormWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd_, &client);
      ::FillRect(reinterpret_cast<HDC>(wparam), &client, background_);
      return 1;
    }
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT) {
        ::SetCursor(CurrentCursor());
        // TRUE ends the processing here; the default handling would put the class's arrow back.
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE: {
      // A leave request is used up by the WM_MOUSELEAVE it brings, so the first move after each
      // leave asks again. If the request fails, the flag stays false and the next move retries.
      if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
      }
      const double x = FormX(lparam);
      const double y = FormY(lparam);
      Deliver([this, x, y] { events_.OnPointerMove(x, y); });
      return 0;
    }
    case WM_MOUSELEAVE:
      // The pointer is over no element any more: the form drops its cursor and tooltip.
      tracking_leave_ = false;
      Deliver([this] { events_.OnPointerMove(-1, -1); });
      return 0;
    case WM_TIMER:
      if (wparam == Win32ToolTip::kTimerId && tool_tip_ != nullptr) {
        tool_tip_->OnHoverDelay();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      PointerDown(PointerButton::kLeft, lparam, false);
      return 0;
    case WM_MBUTTONDOWN:
      PointerDown(PointerButton::kMiddle, lparam, false);
      return 0;
    case WM_RBUTTONDOWN:
      PointerDown(PointerButton::kRight, lparam, false);
      return 0;
    case WM_LBUTTONDBLCLK:
      PointerDown(PointerButton::kLeft, lparam, true);
      return 0;
    case WM_MBUTTONDBLCLK:
      PointerDown(PointerButton::kMiddle, lparam, true);
      return 0;
    case WM_RBUTTONDBLCLK:
      PointerDown(PointerButton::kRight, lparam, true);
      return 0;
    case WM_LBUTTONUP:
      PointerUp(PointerButton::kLeft, lparam);
      return 0;
    case WM_MBUTTONUP:
      PointerUp(PointerButton::kMiddle, lparam);
      return 0;
    case WM_RBUTTONUP:
      PointerUp(PointerButton::kRight, lparam);
      return 0;
    case WM_CAPTURECHANGED:
      // With the capture gone the release may never arrive, so the presses are forgotten and a
      // later release makes no click. The ReleaseCapture in PointerUp leads here too.
      pressed_ = {};
      return 0;
    case WM_CHAR: {
      const auto unit = static_cast<wchar_t>(wparam);
      // Characters beyond U+FFFF come as two WM_CHAR messages. The first half is kept until the
      // second arrives, and a second half without a first is dropped.
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_surrogate_ = unit;
        return 0;
      }
      char32_t character = unit;
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high_surrogate_ == 0) {
          return 0;
        }
        // For D83D followed by DE00: 3D shifted left by ten bits is F400, DE00 less DC00 is 200,
        // and with 10000 added the result is 1F600.
        character = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) +
                    (static_cast<char32_t>(unit) - 0xDC00);
      }
      high_surrogate_ = 0;
      Deliver([this, character] { events_.OnKeyPress(character); });
      return 0;
    }
    case WM_CLOSE:
      Deliver([this] { events_.OnCloseRequest(); });
      return 0;
    case WM_ENDSESSION:
      // FALSE means that the session is not ending after all.
      if (wparam != FALSE) {
        Deliver([this] { events_.OnCloseRequest(); });
      }
      return 0;
    case WM_DPICHANGED:
      // The layout made at start stays, as it does for a change of resolution.
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

// An event that comes while a handler runs is lost, not queued as RunWhenIdle would do. State that
// must follow the messages, such as pressed_ and tracking_leave_, is therefore updated outside the
// event.
void Win32FormWindow::Deliver(const std::function<void()>& event) {
  if (context_.gate == nullptr) {
    event();
    return;
  }
  if (context_.gate->Busy()) {
    return;
  }
  context_.gate->Run(event);
}

HCURSOR Win32FormWindow::CurrentCursor() const {
  if (cursor_ == CursorShape::kHand && context_.hand_cursor != nullptr) {
    return context_.hand_cursor;
  }
  return LoadCursorW(nullptr, IDC_ARROW);
}

double Win32FormWindow::FormX(LPARAM lparam) const {
  // The macro keeps the sign. While the mouse is captured the pointer may be left of the window,
  // and -5 must not be read as 65531.
  return scale_.ToForm(GET_X_LPARAM(lparam));
}

double Win32FormWindow::FormY(LPARAM lparam) const {
  return scale_.ToForm(GET_Y_LPARAM(lparam));
}

void Win32FormWindow::PointerDown(PointerButton button, LPARAM lparam, bool double_click) {
  if (tool_tip_ != nullptr) {
    tool_tip_->Hide();  // a click answers whatever the tooltip would have said
  }
  // The capture brings the release to this window even when the pointer has left it.
  SetCapture(hwnd_);
  const std::size_t i = ButtonIndex(button);
  if (double_click) {
    // The second press is the double click; its release gives no click of its own.
    pressed_[i] = false;
    const double x = FormX(lparam);
    const double y = FormY(lparam);
    Deliver([this, button, x, y] { events_.OnDoubleClick(button, x, y); });
    return;
  }
  // Only noted here; PointerUp reports the click.
  pressed_[i] = true;
  press_spot_[i] = POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

void Win32FormWindow::PointerUp(PointerButton button, LPARAM lparam) {
  const std::size_t i = ButtonIndex(button);
  // Read before ReleaseCapture, whose WM_CAPTURECHANGED clears the whole array.
  const bool was_pressed = pressed_[i];
  pressed_[i] = false;
  // The capture stays while another button is down: with left and right held, letting go of the
  // left must not lose the right one's release.
  if (!pressed_[0] && !pressed_[1] && !pressed_[2] && GetCapture() == hwnd_) {
    ReleaseCapture();
  }
  RECT client{};
  GetClientRect(hwnd_, &client);
  const POINT release{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  // Letting go outside the client area cancels the click, and so does a release whose press was
  // forgotten or was a double click.
  if (!was_pressed || !PtInRect(&client, release)) {
    return;
  }
  const double x = scale_.ToForm(press_spot_[i].x);
  const double y = scale_.ToForm(press_spot_[i].y);
  Deliver([this, button, x, y] { events_.OnClick(button, x, y); });
}

void Win32FormWindow::Paint() {
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  // Must come before BeginPaint, which empties the update region.
  GetUpdateRgn(hwnd_, update, FALSE);
  PAINTSTRUCT paint{};
  HDC window_dc = BeginPaint(hwnd_, &paint);
  const RECT box = paint.rcPaint;
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (window_dc == nullptr || width <= 0 || height <= 0) {
    EndPaint(hwnd_, &paint);
    DeleteObject(update);
    return;
  }

  std::vector<RECT> rects;
  // The first call returns the size needed and the second fills the buffer. If either fails, or
  // there are too many rectangles, rects stays empty and the bounding box is painted instead.
  const DWORD size = GetRegionData(update, 0, nullptr);
  if (size > 0) {
    std::vector<std::byte> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(update, size, data) == size && data->rdh.nCount <= kMaxPaintRects) {
      const auto* first = reinterpret_cast<const RECT*>(data->Buffer);
      rects.assign(first, first + data->rdh.nCount);
    }
  }
  DeleteObject(update);
  if (rects.empty()) {
    rects.push_back(box);
  }

  RECT client{};
  GetClientRect(hwnd_, &client);
  // The copy below reads the buffer at the box's own position, so the buffer has to reach the
  // box's right and bottom edges even where they exceed the client area.
  HDC buffer_dc = paint_buffer_.Prepare(window_dc, std::max<LONG>(client.right, box.right),
                                        std::max<LONG>(client.bottom, box.bottom));
  if (buffer_dc == nullptr) {
    EndPaint(hwnd_, &paint);
    return;
  }
  // The buffer covers the client area and is addressed in client coordinates.
  for (const RECT& rect : rects) {
    HRGN clip = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    // The DC takes a copy of the region, so the original can be deleted straight away.
    SelectClipRgn(buffer_dc, clip);
    DeleteObject(clip);
    GdiPainter painter(buffer_dc, *context_.fonts);
    const RectF dirty = scale_.ToFormRect(rect);
    // Paints come also while a handler runs (under a message box): the screen stays whole.
    const auto paint_rect = [this, &painter, &dirty] { events_.OnPaint(painter, dirty); };
    // Not Deliver, which would drop the paint while a handler runs: BeginPaint has already marked
    // the area as valid, so Windows would not ask for it again.
    if (context_.gate != nullptr) {
      context_.gate->Run(paint_rect);
    } else {
      paint_rect();
    }
  }
  // Lifts the last rectangle's clip, so that it does not carry over to a later use of the buffer.
  SelectClipRgn(buffer_dc, nullptr);
  // Copies the whole box although only the rectangles were redrawn; the DC from BeginPaint is
  // clipped to the update region, so what lies between them stays as it is on the screen.
  BitBlt(window_dc, box.left, box.top, width, height, buffer_dc, box.left, box.top, SRCCOPY);
  EndPaint(hwnd_, &paint);
}

}  // namespace kt::win32
