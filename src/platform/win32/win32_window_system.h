#pragma once

#include "platform/win32/windows_headers.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_api.h"
#include "platform/win32/dispatch_gate.h"
#include "platform/win32/gdi_fonts.h"
#include "platform/window_system.h"

namespace kt::win32 {

class DisplayChangeWatch;
class GdiplusImageApi;
class Win32FormWindow;

// The forms' windows on Win32. Makes the hand cursor from the built-in "cursorHand" picture
// (hot spot (5, 1), scaled with the display) and the forms' icons from the program's icon
// resource, or from the built-in icon pictures where the resource is missing. Message boxes
// are MessageBoxW with one OK button and the program's title, owned by the first form and
// topmost, so none opens hidden under the full-screen form. The monitors are those of
// EnumDisplayMonitors, each at its own scale, followed through WM_DISPLAYCHANGE; the rest
// screen's shades are layered windows over them.
class Win32WindowSystem : public WindowSystem {
 public:
  // `icon_resource` names the icon group in the executable (0: none). The picture source,
  // fonts and gate outlive this.
  Win32WindowSystem(HINSTANCE instance,
                    int icon_resource,
                    ImageApi& pictures,
                    GdiFonts& fonts,
                    DispatchGate& gate);
  ~Win32WindowSystem() override;
  Win32WindowSystem(const Win32WindowSystem&) = delete;
  Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

  std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                               FormWindowEvents& events) override;
  ScreenMetrics PrimaryScreen() const override;
  void ShowMessageBox(std::string_view text) override;
  std::optional<std::vector<MonitorArea>> Monitors() const override;
  std::unique_ptr<ShadeWindow> CreateShade(const MonitorArea& area, std::uint8_t alpha) override;
  void WatchMonitors(std::function<void()> changed) override;
  void PrepareToShow() override;

  // Lets the pictures' pixels go once no form shows (from a posted message, after the
  // outermost handler has returned, so a form hidden and shown again within one handler
  // keeps them; and once the message loop first runs, for what the start-up decoded);
  // PrepareToShow's off-screen paint, or at the latest the first paint, decodes them again:
  // the hidden program then holds none of the artwork. `images` outlives this.
  void KeepPicturesOnlyWhileShown(GdiplusImageApi& images);

  HCURSOR HandCursor() const { return hand_cursor_; }

 private:
  class TrackedWindow;
  void LoadIcons(std::string_view icon_name);
  void Forget(TrackedWindow* window);
  static LRESULT CALLBACK BoxWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void ShowNextBox();
  void OnFormShown(bool shown);
  void LetPixelsGoIfNoneShows();

  // Posted to box_window_ for each box asked for.
  static constexpr UINT kShowBox = WM_APP + 1;
  // Posted to box_window_ when the last form shown hides.
  static constexpr UINT kLetPixelsGo = WM_APP + 2;

  HINSTANCE instance_;
  int icon_resource_;
  ImageApi& pictures_;
  GdiFonts& fonts_;
  DispatchGate& gate_;
  HCURSOR hand_cursor_ = nullptr;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  bool icons_loaded_ = false;
  std::vector<TrackedWindow*> windows_;
  std::unique_ptr<DisplayChangeWatch> display_watch_;  // while shades show
  HWND box_window_ = nullptr;
  std::vector<std::string> open_boxes_;  // texts of the boxes up or posted, oldest first
  std::size_t shown_boxes_ = 0;          // how many of them are up
  GdiplusImageApi* images_ = nullptr;
  int forms_shown_ = 0;
  bool let_go_posted_ = false;
};

}  // namespace kt::win32
