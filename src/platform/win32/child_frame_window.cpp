/*
 * Gives a frame a child window of its own and, separately, reads a picture file's dimensions. Each
 * window keeps a pointer to its object in its user data; the window procedure uses it to turn
 * paint and button messages into calls on FrameWindowEvents, converting device to form pixels for
 * presses. Events and fonts are held by reference and must outlive the window object. If no window
 * could be made, the object still exists and its show, move and repaint calls do nothing.
 */
#include "platform/win32/child_frame_window.h"

#include <string>

#include "platform/image_api.h"
#include "platform/win32/display_scale.h"
#include "platform/win32/gdi_fonts.h"
#include "platform/win32/gdi_painter.h"
#include "platform/win32/gdiplus_headers.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

constexpr wchar_t kClassName[] = L"KorvelTavioFrame";

class ChildFrameWindow : public FrameWindow {
 public:
  ChildFrameWindow(HINSTANCE instance,
                   GdiFonts& fonts,
                   HWND parent,
                   const RectF& bounds,
                   FrameWindowEvents& events)
      : fonts_(fonts), events_(events) {
    // The static's initialiser runs once per process, so later frames reuse the first result;
    // registering the same class name again would fail.
    static const bool registered = [instance] {
      WNDCLASSEXW window_class{};
      window_class.cbSize = sizeof(window_class);
      window_class.lpfnWndProc = Procedure;
      window_class.hInstance = instance;
      window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      window_class.lpszClassName = kClassName;
      return RegisterClassExW(&window_class) != 0;
    }();
    if (!registered) {
      return;
    }
    const DisplayScale& scale = fonts_.Scale();
    // Without WS_VISIBLE the window stays hidden until SetVisible(true).
    hwnd_ =
        CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, scale.ToDevice(bounds.left),
                        scale.ToDevice(bounds.top), scale.ToDevice(bounds.width),
                        scale.ToDevice(bounds.height), parent, nullptr, instance, this);
  }
  ~ChildFrameWindow() override {
    if (hwnd_ != nullptr) {
      // DestroyWindow sends messages before it returns; with the pointer cleared first, they go to
      // DefWindowProcW and not to an object being destroyed.
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      DestroyWindow(hwnd_);
    }
  }
  ChildFrameWindow(const ChildFrameWindow&) = delete;
  ChildFrameWindow& operator=(const ChildFrameWindow&) = delete;

  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd_); }
  void SetVisible(bool visible) override {
    if (hwnd_ != nullptr) {
      ShowWindow(hwnd_, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
  }
  void MoveInForm(double left, double top) override {
    if (hwnd_ != nullptr) {
      const DisplayScale& scale = fonts_.Scale();
      SetWindowPos(hwnd_, nullptr, scale.ToDevice(left), scale.ToDevice(top), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  void Invalidate() override {
    if (hwnd_ != nullptr) {
      InvalidateRect(hwnd_, nullptr, FALSE);
    }
  }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE carries the pointer given to CreateWindowExW. Messages that arrive before it
    // find no pointer and get the default handling.
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ChildFrameWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr) {
      switch (message) {
        case WM_PAINT:
          self->Paint(hwnd);
          return 0;
        case WM_ERASEBKGND:
          // Claims the background as erased: Paint covers the whole client area, and erasing first
          // would flicker.
          return 1;
        case WM_LBUTTONDOWN: {
          const DisplayScale& scale = self->fonts_.Scale();
          // Each half of lparam is a signed 16-bit coordinate, hence the cast through short. At
          // 144 dpi a press at device x 150 reaches the frame as 100.
          self->events_.OnFrameClick(scale.ToForm(static_cast<short>(LOWORD(lparam))),
                                     scale.ToForm(static_cast<short>(HIWORD(lparam))));
          return 0;
        }
        default:
          break;
      }
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }

  void Paint(HWND hwnd) {
    PAINTSTRUCT paint{};
    HDC window_dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    if (window_dc != nullptr && client.right > 0 && client.bottom > 0) {
      // Drawn whole into a back buffer, then copied, so that nothing flickers.
      HDC buffer_dc = CreateCompatibleDC(window_dc);
      // Made compatible with the window's DC, since a new memory DC holds a monochrome bitmap and
      // would yield another.
      HBITMAP bitmap = CreateCompatibleBitmap(window_dc, client.right, client.bottom);
      HGDIOBJ old = SelectObject(buffer_dc, bitmap);
      {
        // The inner scope ends the painter while buffer_dc still exists and before its pixels are
        // copied.
        GdiPainter painter(buffer_dc, fonts_);
        events_.OnFramePaint(painter);
      }
      BitBlt(window_dc, 0, 0, client.right, client.bottom, buffer_dc, 0, 0, SRCCOPY);
      // A bitmap must not be deleted while selected into a DC, so the old one goes back first.
      SelectObject(buffer_dc, old);
      DeleteObject(bitmap);
      DeleteDC(buffer_dc);
    }
    EndPaint(hwnd, &paint);
  }

  GdiFonts& fonts_;
  FrameWindowEvents& events_;
  HWND hwnd_ = nullptr;
};

}  // namespace

std::unique_ptr<FrameWindow> ChildFrameWindowApi::CreateFrameWindow(WindowHandle form_handle,
                                                                    const RectF& bounds,
                                                                    FrameWindowEvents& events) {
  return std::make_unique<ChildFrameWindow>(instance_, fonts_, reinterpret_cast<HWND>(form_handle),
                                            bounds, events);
}

PictureFileSize GdiplusPictureSizes::ReadPictureSize(std::string_view path) {
  PictureFileSize result;
  const std::wstring file = Widen(path);
  // Checked first, to tell a missing or unreachable path from a file that GDI+ cannot load.
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
    result.error_number = kPictureErrorFileUnreadable;
    result.error_description = "Path/File access error";
    return result;
  }
  Gdiplus::GpImage* image = nullptr;
  UINT width = 0;
  UINT height = 0;
  if (gp::GdipLoadImageFromFile(file.c_str(), &image) == Gdiplus::Ok && image != nullptr) {
    gp::GdipGetImageWidth(image, &width);
    gp::GdipGetImageHeight(image, &height);
    gp::GdipDisposeImage(image);
  }
  // A failed load leaves both sizes at 0, so this test catches it too.
  if (width == 0 || height == 0) {
    result.error_number = kPictureErrorInvalid;
    result.error_description = "Invalid picture";
    return result;
  }
  result.width = static_cast<int>(width);
  result.height = static_cast<int>(height);
  return result;
}

}  // namespace kt::win32
