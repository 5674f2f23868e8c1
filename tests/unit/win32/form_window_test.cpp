#include "platform/win32/form_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/display_scale.h"
#include "platform/win32/gdiplus_image_api.h"
#include "platform/win32/gdiplus_session.h"
#include "platform/win32/utf16_text.h"
#include "platform/win32/win32_window_system.h"
#include "test_pictures.h"

namespace kt::win32 {
namespace {

constexpr char kCaption[] = "Korvel Bremo (Take a break 休息一会～)";

class RecordingEvents : public FormWindowEvents {
 public:
  void OnPaint(Painter& painter, const RectF& dirty) override {
    painted.push_back(dirty);
    painter.FillRect(dirty, Color{0, 0, 0});
  }
  void OnPointerMove(double x, double y) override { Log("move", x, y); }
  void OnClick(PointerButton button, double x, double y) override {
    Log(button == PointerButton::kLeft ? "click" : "other click", x, y);
  }
  void OnDoubleClick(PointerButton, double x, double y) override { Log("double", x, y); }
  void OnKeyPress(char32_t character) override { keys.push_back(character); }
  void OnCloseRequest() override { log.emplace_back("close"); }

  std::vector<std::string> log;
  std::vector<char32_t> keys;
  std::vector<RectF> painted;

 private:
  void Log(const char* what, double x, double y) {
    log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
  }
};

LPARAM Spot(int x, int y) {
  return MAKELPARAM(x, y);
}

class Win32FormWindowTest : public ::testing::Test {
 protected:
  Win32FormWindowTest() {
    cursor_png_ = testing::EncodeTwoColourPicture(testing::PictureFormat::kPng, 32, 32, 0xFFFFFFFF,
                                                  0xFF000000);
    icon_png_ = testing::EncodeTwoColourPicture(testing::PictureFormat::kPng, 32, 32, 0xFFFFFF00,
                                                0xFF000000);
  }

  void Make(int dpi) {
    fonts_ = std::make_unique<GdiFonts>(DisplayScale(dpi));
    images_ = std::make_unique<GdiplusImageApi>(
        [this](std::string_view name) {
          if (name == "cursorHand") {
            return std::span<const std::uint8_t>(cursor_png_);
          }
          return name.starts_with("appIcon") ? std::span<const std::uint8_t>(icon_png_)
                                             : std::span<const std::uint8_t>();
        },
        DisplayScale(dpi));
    system_ =
        std::make_unique<Win32WindowSystem>(GetModuleHandleW(nullptr), 0, *images_, *fonts_, gate_);
    FormWindowSpec spec;
    spec.caption = kCaption;
    spec.icon_name = "appIcon";
    spec.bounds = {0, 0, 734, 572};
    window_ = system_->CreateFormWindow(spec, events_);
    hwnd_ = reinterpret_cast<HWND>(window_->NativeHandle());
    ASSERT_NE(hwnd_, nullptr);
  }

  GdiplusSession gdiplus_;
  DispatchGate gate_;
  std::vector<std::uint8_t> cursor_png_;
  std::vector<std::uint8_t> icon_png_;
  std::unique_ptr<GdiFonts> fonts_;
  std::unique_ptr<GdiplusImageApi> images_;
  std::unique_ptr<Win32WindowSystem> system_;
  RecordingEvents events_;
  std::unique_ptr<FormWindow> window_;
  HWND hwnd_ = nullptr;
};

TEST_F(Win32FormWindowTest, IsABorderlessLayeredToolWindowWithTheCaptionAndIcon) {
  Make(96);
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  const LONG_PTR ex_style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_VISIBLE));
  EXPECT_TRUE(ex_style & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ex_style & WS_EX_LAYERED);
  EXPECT_FALSE(ex_style & WS_EX_APPWINDOW);
  wchar_t caption[128] = {};
  GetWindowTextW(hwnd_, caption, 128);
  EXPECT_EQ(Narrow(caption), kCaption);
  EXPECT_NE(SendMessageW(hwnd_, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(hwnd_, WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_TRUE(GetClassLongPtrW(hwnd_, GCL_STYLE) & CS_DBLCLKS);
}

TEST_F(Win32FormWindowTest, OpacityTopmostAndCoveringThePrimaryMonitor) {
  Make(96);
  window_->SetOpacity(245);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd_, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 245);
  EXPECT_TRUE(flags & LWA_ALPHA);

  window_->Maximize();
  window_->SetTopmost();
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  const RECT monitor = PrimaryMonitorRect();
  EXPECT_TRUE(EqualRect(&rect, &monitor));
  EXPECT_TRUE(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST);

  window_->Show();
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  window_->Hide();
  EXPECT_FALSE(IsWindowVisible(hwnd_));
}

TEST_F(Win32FormWindowTest, OpacityMakesTheWindowLayeredAgainKeepingItsOtherStyles) {
  Make(96);
  const LONG_PTR ex_style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex_style & ~WS_EX_LAYERED);
  window_->SetOpacity(210);
  EXPECT_EQ(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE), ex_style);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd_, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 210);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

// The tooltip control that the window owns, or null.
HWND OwnedToolTip(HWND owner) {
  for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip != nullptr;
       tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
    if (GetWindow(tip, GW_OWNER) == owner) {
      return tip;
    }
  }
  return nullptr;
}

TEST_F(Win32FormWindowTest, ATooltipShowsItsTextOnceThePointerRestsAndGoesWithIt) {
  Make(96);
  window_->Show();
  window_->SetToolTip("完成");
  HWND tip = OwnedToolTip(hwnd_);
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(IsWindowVisible(tip));  // not before the hover time
  SendMessageW(hwnd_, WM_TIMER, Win32ToolTip::kTimerId, 0);
  EXPECT_TRUE(IsWindowVisible(tip));
  wchar_t text[32] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = hwnd_;
  tool.uId = 1;
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(Narrow(text), "完成");

  window_->SetToolTip("");
  EXPECT_FALSE(IsWindowVisible(tip));
  SendMessageW(hwnd_, WM_TIMER, Win32ToolTip::kTimerId, 0);
  EXPECT_FALSE(IsWindowVisible(tip));  // no text, nothing to show

  window_->SetToolTip("双击>>彻底关闭提醒");
  SendMessageW(hwnd_, WM_TIMER, Win32ToolTip::kTimerId, 0);
  EXPECT_TRUE(IsWindowVisible(tip));
  window_->Hide();
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(Win32FormWindowTest, BoundsAndPointerAreScaledBetweenFormAndDevicePixels) {
  Make(192);
  window_->SetBounds({10, 20, 300, 200});
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 400);

  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, Spot(100, 60));
  SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, Spot(100, 60));
  SendMessageW(hwnd_, WM_LBUTTONUP, 0, Spot(104, 62));
  EXPECT_EQ(events_.log, (std::vector<std::string>{"move 50,30", "click 50,30"}));
}

TEST_F(Win32FormWindowTest, ClicksComeOnReleaseAndADoubleClickReplacesTheSecondClick) {
  Make(96);
  window_->SetBounds({0, 0, 300, 200});
  SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, Spot(30, 40));
  EXPECT_TRUE(events_.log.empty());
  SendMessageW(hwnd_, WM_LBUTTONUP, 0, Spot(30, 40));
  SendMessageW(hwnd_, WM_LBUTTONDBLCLK, MK_LBUTTON, Spot(31, 40));
  SendMessageW(hwnd_, WM_LBUTTONUP, 0, Spot(31, 40));
  SendMessageW(hwnd_, WM_RBUTTONDOWN, MK_RBUTTON, Spot(5, 6));
  SendMessageW(hwnd_, WM_RBUTTONUP, 0, Spot(5, 6));
  // A press whose release lands outside the window is no click.
  SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, Spot(7, 8));
  SendMessageW(hwnd_, WM_LBUTTONUP, 0, Spot(-20, 8));
  EXPECT_EQ(events_.log,
            (std::vector<std::string>{"click 30,40", "double 31,40", "other click 5,6"}));
}

TEST_F(Win32FormWindowTest, KeysArriveAsCodePointsAndCloseIsOnlyARequest) {
  Make(96);
  SendMessageW(hwnd_, WM_CHAR, 27, 0);
  SendMessageW(hwnd_, WM_CHAR, 0x4F11, 0);
  SendMessageW(hwnd_, WM_CHAR, 0xD83D, 0);
  SendMessageW(hwnd_, WM_CHAR, 0xDE00, 0);
  EXPECT_EQ(events_.keys, (std::vector<char32_t>{27, 0x4F11, 0x1F600}));
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  EXPECT_EQ(events_.log, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(IsWindow(hwnd_));
}

TEST_F(Win32FormWindowTest, InputWhileAHandlerRunsIsDropped) {
  Make(96);
  window_->SetBounds({0, 0, 300, 200});
  gate_.Run([&] {
    SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, Spot(30, 40));
    SendMessageW(hwnd_, WM_LBUTTONUP, 0, Spot(30, 40));
    SendMessageW(hwnd_, WM_CHAR, 'a', 0);
  });
  EXPECT_TRUE(events_.log.empty());
  EXPECT_TRUE(events_.keys.empty());
}

TEST_F(Win32FormWindowTest, RepaintsOnlyWhatWasInvalidated) {
  Make(96);
  window_->SetBounds({0, 0, 400, 300});
  window_->Show();
  events_.painted.clear();
  window_->Invalidate({0, 20, 57.5, 1});
  window_->Invalidate({300, 250, 20, 20});
  UpdateWindow(hwnd_);
  ASSERT_FALSE(events_.painted.empty());
  double area = 0;
  RectF all;
  for (const RectF& rect : events_.painted) {
    area += rect.width * rect.height;
    all = all.Union(rect);
  }
  EXPECT_LE(area, 58 + 400);
  EXPECT_TRUE(all.Contains(0, 20));
  EXPECT_TRUE(all.Contains(57, 20));
  EXPECT_TRUE(all.Contains(319, 269));
  window_->Hide();
}

TEST_F(Win32FormWindowTest, HandCursorHasItsHotSpotScaledWithTheDisplay) {
  for (const int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    Make(dpi);
    ASSERT_NE(system_->HandCursor(), nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(system_->HandCursor(), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u * static_cast<unsigned>(dpi) / 96);
    EXPECT_EQ(info.yHotspot, 1u * static_cast<unsigned>(dpi) / 96);
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 32 * dpi / 96);
    if (info.hbmColor != nullptr) {
      DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    window_.reset();
  }
}

TEST(Win32WindowSystem, ReportsThePrimaryMonitorAndTheResolutionItWasMadeFor) {
  GdiplusSession gdiplus;
  DispatchGate gate;
  GdiFonts fonts{DisplayScale(144)};
  GdiplusImageApi images(nullptr, DisplayScale(144));
  Win32WindowSystem system(GetModuleHandleW(nullptr), 0, images, fonts, gate);
  const ScreenMetrics screen = system.PrimaryScreen();
  const RECT monitor = PrimaryMonitorRect();
  EXPECT_EQ(screen.width_pixels, monitor.right - monitor.left);
  EXPECT_EQ(screen.height_pixels, monitor.bottom - monitor.top);
  EXPECT_EQ(screen.dpi, 144);
  EXPECT_GT(PrimaryMonitorDpi(), 0);
}

}  // namespace
}  // namespace kt::win32
