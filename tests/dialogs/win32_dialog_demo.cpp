// Shows one common dialog through cCommonDialog on Windows, with the hook and a preview frame
// (a child window of an owner form), and prints its events and results for the end-to-end
// tests. Also prints where the frame sits inside the dialog, as Windows sees it.

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "platform/dialog_frame.h"
#include "platform/win32/global_memory.h"
#include "platform/win32/utf16_text.h"
#include "platform/win32/win32_dialogs.h"
#include "tests/dialogs/demo_options.h"

namespace {

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH blue = CreateSolidBrush(RGB(0x33, 0x66, 0xE6));
    FillRect(dc, &client, blue);
    DeleteObject(blue);
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_LBUTTONDOWN) {
    kt::demo::Say("frame-click " + std::to_string(static_cast<short>(LOWORD(lparam))) + " " +
                  std::to_string(static_cast<short>(HIWORD(lparam))));
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// The preview frame: a child window of the owner form, at home left of the form's edge.
class ChildWindowFrame : public kt::DialogFrame {
 public:
  explicit ChildWindowFrame(HWND window) : window_(window) {}
  kt::WindowHandle FrameWindow() override { return reinterpret_cast<kt::WindowHandle>(window_); }
  void SetFrameVisible(bool visible) override {
    ShowWindow(window_, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  void MoveFrameInForm(int left_twips, int top_twips) override {
    home_left_ = left_twips;
    home_top_ = top_twips;
    // 15 twips to the pixel at 96 dots per inch.
    SetWindowPos(window_, nullptr, left_twips / 15, top_twips / 15, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  int home_left() const { return home_left_; }
  int home_top() const { return home_top_; }

 private:
  HWND window_;
  int home_left_ = 0;
  int home_top_ = 0;
};

// Prints where the frame is, in the dialog's client pixels and on the screen, once the
// dialog has laid itself out.
class FramePlace : public kt::cCommonDialogEvents {
 public:
  explicit FramePlace(HWND frame) : frame_(frame) {}
  void FileChange(kt::WindowHandle hDlg) override {
    if (reported_) {
      return;
    }
    reported_ = true;
    HWND dialog = GetParent(reinterpret_cast<HWND>(hDlg));
    RECT frame;
    GetWindowRect(frame_, &frame);
    RECT client;
    GetClientRect(dialog, &client);
    POINT origin{frame.left, frame.top};
    ScreenToClient(dialog, &origin);
    kt::demo::Say("frame-in-dialog " + std::to_string(origin.x) + " " + std::to_string(origin.y) +
                  " " + std::to_string(frame.right - frame.left) + " " +
                  std::to_string(frame.bottom - frame.top) + " client " +
                  std::to_string(client.right) + " " + std::to_string(client.bottom) +
                  (GetParent(frame_) == dialog ? " parent dialog" : " parent other"));
    kt::demo::Say("frame-on-screen " + std::to_string(frame.left) + " " +
                  std::to_string(frame.top) + " " + std::to_string(frame.right) + " " +
                  std::to_string(frame.bottom));
  }

 private:
  HWND frame_;
  bool reported_ = false;
};

}  // namespace

int wmain(int argc, wchar_t** wargv) {
  // Lines end in a bare newline, as on Linux, so that the scripts read both alike.
  _setmode(_fileno(stdout), _O_BINARY);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(kt::win32::Narrow(wargv[i]));
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size());
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  const kt::demo::Options options = kt::demo::ParseOptions(argc, argv.data());

  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW form_class{};
  form_class.lpfnWndProc = DefWindowProcW;
  form_class.hInstance = instance;
  form_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  form_class.lpszClassName = L"KtDemoForm";
  RegisterClassW(&form_class);
  WNDCLASSW frame_class{};
  frame_class.lpfnWndProc = FrameProc;
  frame_class.hInstance = instance;
  frame_class.lpszClassName = L"KtDemoFrame";
  RegisterClassW(&frame_class);

  HWND owner = CreateWindowExW(0, L"KtDemoForm", L"dialog demo owner", WS_OVERLAPPEDWINDOW, 50, 40,
                               900, 640, nullptr, nullptr, instance, nullptr);
  ShowWindow(owner, SW_SHOWNORMAL);
  HWND frame_window = CreateWindowExW(0, L"KtDemoFrame", L"", WS_CHILD | WS_CLIPSIBLINGS, -20, 0,
                                      140, 215, owner, nullptr, instance, nullptr);

  kt::win32::Win32Dialogs dialogs;
  kt::win32::GlobalMemory memory;
  ChildWindowFrame frame(frame_window);
  FramePlace place(frame_window);
  kt::cCommonDialog dialog(dialogs, dialogs, memory);
  if (options.frame) {
    dialog.SetPreviewFrame(&frame);
    dialog.AddListener(&place);
  }
  const int status = kt::demo::RunDemo(dialog, options, reinterpret_cast<kt::WindowHandle>(owner));
  kt::demo::Say("frame-home " + std::to_string(frame.home_left()) + " " +
                std::to_string(frame.home_top()));
  DestroyWindow(owner);
  return status;
}
