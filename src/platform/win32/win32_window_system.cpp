#include "platform/win32/win32_window_system.h"

#include <algorithm>
#include <string>

#include "core/product.h"
#include "platform/win32/display_change_watch.h"
#include "platform/win32/display_scale.h"
#include "platform/win32/dpi_functions.h"
#include "platform/win32/form_window.h"
#include "platform/win32/gdi_picture.h"
#include "platform/win32/gdiplus_image_api.h"
#include "platform/win32/message_window.h"
#include "platform/win32/monitor_layout.h"
#include "platform/win32/picture_icon.h"
#include "platform/win32/shade_window.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kBoxClassName[] = L"KorvelTavioMessageBoxes";

// Where the hand cursor's point is, in the picture's own pixels.
constexpr int kHandHotX = 5;
constexpr int kHandHotY = 1;

HICON IconFromBuiltin(ImageApi& pictures, const std::string& name) {
  const SharedPicture picture = pictures.BuiltinPicture(name);
  const auto* gdi = dynamic_cast<const GdiPicture*>(picture.get());
  return gdi != nullptr ? IconFromPicture(*gdi, IconKind::kIcon) : nullptr;
}

}  // namespace

class Win32WindowSystem::TrackedWindow : public Win32FormWindow {
 public:
  TrackedWindow(Win32WindowSystem& system,
                const FormWindowSpec& spec,
                FormWindowEvents& events,
                const FormWindowContext& context)
      : Win32FormWindow(spec, events, context), system_(system) {}
  ~TrackedWindow() override { system_.Forget(this); }

 private:
  Win32WindowSystem& system_;
};

Win32WindowSystem::Win32WindowSystem(HINSTANCE instance,
                                     int icon_resource,
                                     ImageApi& pictures,
                                     GdiFonts& fonts,
                                     DispatchGate& gate)
    : instance_(instance),
      icon_resource_(icon_resource),
      pictures_(pictures),
      fonts_(fonts),
      gate_(gate) {
  Win32FormWindow::EnsureClassRegistered(instance_);
  box_window_ = CreateMessageWindow(instance_, kBoxClassName, BoxWindowProc, this);
  const SharedPicture hand = pictures_.BuiltinPicture("cursorHand");
  if (const auto* gdi = dynamic_cast<const GdiPicture*>(hand.get())) {
    const DisplayScale& scale = fonts_.Scale();
    hand_cursor_ = reinterpret_cast<HCURSOR>(IconFromPicture(
        *gdi, IconKind::kCursor, scale.ToDevice(kHandHotX), scale.ToDevice(kHandHotY)));
  }
}

Win32WindowSystem::~Win32WindowSystem() {
  if (box_window_ != nullptr) {
    DestroyWindow(box_window_);
  }
  if (hand_cursor_ != nullptr) {
    DestroyCursor(hand_cursor_);
  }
  if (big_icon_ != nullptr) {
    DestroyIcon(big_icon_);
  }
  if (small_icon_ != nullptr) {
    DestroyIcon(small_icon_);
  }
}

void Win32WindowSystem::LoadIcons(std::string_view icon_name) {
  if (icons_loaded_) {
    return;
  }
  icons_loaded_ = true;
  const int dpi = fonts_.Scale().Dpi();
  if (icon_resource_ != 0) {
    const auto load = [this, dpi](int metric) {
      const int size = SystemMetricForDpi(metric, dpi);
      return static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(icon_resource_), IMAGE_ICON,
                                           size, size, LR_DEFAULTCOLOR));
    };
    big_icon_ = load(SM_CXICON);
    small_icon_ = load(SM_CXSMICON);
  }
  if (big_icon_ == nullptr && !icon_name.empty()) {
    big_icon_ = IconFromBuiltin(pictures_, std::string(icon_name) + "32");
  }
  if (small_icon_ == nullptr && !icon_name.empty()) {
    small_icon_ = IconFromBuiltin(pictures_, std::string(icon_name) + "16");
  }
}

std::unique_ptr<FormWindow> Win32WindowSystem::CreateFormWindow(const FormWindowSpec& spec,
                                                                FormWindowEvents& events) {
  LoadIcons(spec.icon_name);
  FormWindowContext context;
  context.instance = instance_;
  context.fonts = &fonts_;
  context.gate = &gate_;
  context.hand_cursor = hand_cursor_;
  context.big_icon = big_icon_;
  context.small_icon = small_icon_;
  auto window = std::make_unique<TrackedWindow>(*this, spec, events, context);
  window->on_shown_changed = [this](bool shown) { OnFormShown(shown); };
  windows_.push_back(window.get());
  return window;
}

void Win32WindowSystem::Forget(TrackedWindow* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

ScreenMetrics Win32WindowSystem::PrimaryScreen() const {
  const RECT rect = PrimaryMonitorRect();
  return {static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top),
          fonts_.Scale().Dpi()};
}

void Win32WindowSystem::ShowMessageBox(std::string_view text) {
  // MessageBoxW waits for OK in a loop of its own. Called here, inside a handler, it would
  // keep every timer waiting at the gate until OK; shown from a posted message, outside any
  // handler, the box's loop runs the cycle's timers through the gate as the main loop does.
  std::string message(text);
  if (std::find(open_boxes_.begin(), open_boxes_.end(), message) != open_boxes_.end()) {
    return;  // the same failure's box is still up (or about to be)
  }
  open_boxes_.push_back(std::move(message));
  PostMessageW(box_window_, kShowBox, 0, 0);
}

LRESULT CALLBACK Win32WindowSystem::BoxWindowProc(HWND window,
                                                  UINT message,
                                                  WPARAM wparam,
                                                  LPARAM lparam) {
  auto* self = reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || (message != kShowBox && message != kLetPixelsGo)) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (message == kShowBox) {
    self->ShowNextBox();
  } else {
    self->LetPixelsGoIfNoneShows();
  }
  return 0;
}

void Win32WindowSystem::ShowNextBox() {
  // One posted message per box asked for; the first not yet shown is the oldest after those
  // already up.
  if (shown_boxes_ >= open_boxes_.size()) {
    return;
  }
  const std::string text = open_boxes_[shown_boxes_++];
  HWND owner = windows_.empty() ? nullptr : windows_.front()->Handle();
  const std::wstring body = Widen(text);
  const std::wstring title = Widen(kProgramTitle);
  MessageBoxW(owner, body.c_str(), title.c_str(), MB_OK | MB_TOPMOST | MB_SETFOREGROUND);
  open_boxes_.erase(std::find(open_boxes_.begin(), open_boxes_.end(), text));
  --shown_boxes_;
}

std::optional<std::vector<MonitorArea>> Win32WindowSystem::Monitors() const {
  return ReadMonitors();
}

std::unique_ptr<ShadeWindow> Win32WindowSystem::CreateShade(const MonitorArea& area,
                                                            std::uint8_t alpha) {
  auto shade = std::make_unique<Win32ShadeWindow>(instance_, area, alpha);
  if (shade->Handle() == nullptr) {
    return nullptr;
  }
  return shade;
}

void Win32WindowSystem::WatchMonitors(std::function<void()> changed) {
  display_watch_.reset();
  if (changed) {
    display_watch_ = std::make_unique<DisplayChangeWatch>(instance_, gate_, std::move(changed));
  }
}

void Win32WindowSystem::KeepPicturesOnlyWhileShown(GdiplusImageApi& images) {
  images_ = &images;
  // The start-up decodes the forms' pictures as it makes them; unless a form shows by the time
  // the message loop runs, they go then, and the first work period holds none of them.
  if (forms_shown_ == 0 && !let_go_posted_) {
    let_go_posted_ = PostMessageW(box_window_, kLetPixelsGo, 0, 0) != FALSE;
  }
}

void Win32WindowSystem::OnFormShown(bool shown) {
  forms_shown_ += shown ? 1 : -1;
  if (forms_shown_ == 0 && images_ != nullptr && !let_go_posted_) {
    let_go_posted_ = PostMessageW(box_window_, kLetPixelsGo, 0, 0) != FALSE;
  }
}

void Win32WindowSystem::LetPixelsGoIfNoneShows() {
  let_go_posted_ = false;
  // A modal loop inside a handler (a message box) dispatches the message too; the pixels go
  // once that handler has returned, if no form has been shown by then.
  gate_.RunWhenIdle([this] {
    if (forms_shown_ == 0 && images_ != nullptr) {
      images_->LetPixelsGo();
    }
  });
}

void Win32WindowSystem::PrepareToShow() {
  // The off-screen paint of the main form (the first made, the rest screen) decodes again
  // just the pictures the rest screen draws; the panel's stay let go.
  if (!windows_.empty()) {
    windows_.front()->PrepareFirstPaint();
  } else if (images_ != nullptr) {
    images_->MakePixels();
  }
}

}  // namespace kt::win32
