#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialog_api.h"

namespace kt {

// A rectangle in pixels; screen coordinates for window rectangles, client coordinates
// (left and top 0) for client rectangles.
struct DialogRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

struct PixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A monitor in screen pixels, whole and the part of it that panels and task bars leave free.
struct DialogMonitor {
  DialogRect bounds;
  DialogRect work_area;
};

enum class Repaint { kNo, kYes };

// Flags of SetWindowPosition: keep the size, the Z order, the owner's Z order and the
// activation (533 in all).
inline constexpr std::uint32_t kSwpNoSize = 1;
inline constexpr std::uint32_t kSwpNoZOrder = 4;
inline constexpr std::uint32_t kSwpNoActivate = 16;
inline constexpr std::uint32_t kSwpNoOwnerZOrder = 512;

// The window operations that the dialog hook and its event handlers use on a dialog that is
// up. All calls come from hook calls on the user-interface thread, a few per dialog.
class DialogWindowApi {
 public:
  virtual ~DialogWindowApi() = default;
  // ExtendDialog, CentreDialog, GetSelFileName: the window that holds `window`; 0 for none.
  virtual WindowHandle ParentOf(WindowHandle window) = 0;
  // Window rectangle in screen pixels, frame included; nothing for no such window.
  virtual std::optional<DialogRect> WindowRectOf(WindowHandle window) = 0;
  // Client rectangle in pixels (left and top 0); nothing for no such window.
  virtual std::optional<DialogRect> ClientRectOf(WindowHandle window) = 0;
  // ExtendDialog: moves and sizes `window` (screen pixels for a top-level window, the
  // parent's client pixels for a child).
  virtual void MoveWindowTo(WindowHandle window,
                            std::int32_t x,
                            std::int32_t y,
                            std::int32_t width,
                            std::int32_t height,
                            Repaint repaint) = 0;
  // ExtendDialog and ExtendClean: makes `parent` the window that holds `child`.
  virtual void SetParentWindow(WindowHandle child, WindowHandle parent) = 0;
  // CentreDialog: moves `window` to (x, y) with the position flags above.
  virtual void SetWindowPosition(WindowHandle window,
                                 std::int32_t x,
                                 std::int32_t y,
                                 std::uint32_t flags) = 0;
  // CentreDialog: the desktop's work area in pixels; nothing when the system cannot say.
  virtual std::optional<DialogRect> WorkArea() = 0;
  // CentreDialog: the primary screen's size in pixels.
  virtual PixelSize ScreenSize() = 0;
  // ExtendDialog and CentreDialog: the monitor that holds the most of `rect` (screen pixels),
  // or the nearest one when it holds none of it; nothing when the system cannot say.
  virtual std::optional<DialogMonitor> MonitorAt(const DialogRect& rect) = 0;
  // DialogHook, at OK in a file dialog: the dialog's message result (1 keeps it open).
  virtual void SetMessageResult(WindowHandle dialog, std::intptr_t result) = 0;
  // GetSelFileName, per selection change: the path selected in the file dialog `dialog`,
  // read into a buffer of `buffer_chars` UTF-16 units that starts all NUL.
  virtual std::string SelectedFilePath(WindowHandle dialog, int buffer_chars) = 0;
};

}  // namespace kt
