#pragma once

#include <glib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/x11/click_tracker.h"
#include "platform/linux/x11/primary_monitor.h"
#include "platform/linux/x11/window_opacity.h"
#include "platform/linux/x11/x_connection.h"
#include "platform/linux/x11/x_paint_buffer.h"
#include "platform/linux/x11/x_tool_tip.h"
#include "platform/window_system.h"

namespace kt::gtk {

class UiWatchdog;

class PangoText;

// A form's window: a plain X window that the program draws itself.
// Implements: the window manager's hints for a borderless (_MOTIF_WM_HINTS), kept-above,
// full-screen window without task-bar or pager entry, its opacity (_NET_WM_WINDOW_OPACITY,
// which only a compositing manager shows; written again on each map, for mutter), icon, title
// and class ("korvel-tavio"); painting of the damaged areas only, each drawn off screen first so
// that a frame appears whole; clicks and double clicks; the hand cursor; the elements' tooltips;
// keys typed while it has the focus or holds the keyboard; a window shown again right after it
// was hidden maps once the window manager has let it go (ICCCM's WM_STATE), so that its states
// are not erased after it wrote them. Keys are read as Latin-1 characters and the control keys;
// no input method is used. For its keyboard grab the window asks the window manager for the
// focus and tells mutter's XWayland that it may grab (_XWAYLAND_MAY_GRAB_KEYBOARD); whether
// GNOME honours that is the user's setting, and Super+Escape there always takes the keyboard
// back.
class XFormWindow : public FormWindow, private XEventHandler, private XPaintable {
 public:
  XFormWindow(XConnection& connection,
              PangoText& text,
              double scale,
              const FormWindowSpec& spec,
              FormWindowEvents& events);
  XFormWindow(const XFormWindow&) = delete;
  XFormWindow& operator=(const XFormWindow&) = delete;
  ~XFormWindow() override;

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
  KeyboardHoldProblem HoldProblem() const override;
  std::uintptr_t NativeHandle() const override { return window_; }

  // Called after each paint has reached the screen; for the benchmarks.
  std::function<void()> on_frame_painted;
  // Called by Show and Hide when the window's shown state changes; for the window system.
  std::function<void(bool)> on_shown_changed;
  // Told when the keyboard grab starts and ends; may be null. Outlives the window.
  UiWatchdog* watchdog = nullptr;

  // While hidden: paints the whole form off screen once, so that the fonts, the glyphs and
  // the pictures' copies on the server that a paint needs are there before the window shows.
  void PrepareFirstPaint();

  // The area of the window's pixels (device pixels) that covers `rect` of form pixels.
  struct DeviceRect {
    int left;
    int top;
    int width;
    int height;
  };
  static DeviceRect ToDevice(const RectF& rect, double scale);

 private:
  void HandleEvent(const XEvent& event) override;
  void Map();
  bool HeldByWindowManager();
  void Released();
  static gboolean OnReleaseOverdue(gpointer self);
  void WriteState();
  void SendState(bool add, Atom first, Atom second);
  void SetIcon(std::string_view name);
  void AskForKeyboard();
  void AddDamage(DeviceRect rect);
  void SchedulePaint();
  void PaintDamage() override;
  void PaintArea(const DeviceRect& area);

  XConnection& connection_;
  Display* display_;
  PangoText& text_;
  double scale_;
  FormWindowEvents& events_;
  Window window_ = 0;
  GC gc_ = nullptr;
  int width_ = 1;                  // device pixels
  int height_ = 1;                 // device pixels
  bool shown_ = false;             // Show called, Hide not since
  bool viewable_ = false;          // mapped by the server
  bool focus_on_map_ = false;      // Activate came before the window manager mapped the window
  bool keyboard_on_map_ = false;   // GrabKeyboard came before the map
  bool keyboard_asked_ = false;    // the focus and the permission to grab have been asked for
  bool awaiting_release_ = false;  // hidden, and the window manager has not let go of it yet
  bool map_on_release_ = false;    // Show came while awaiting the release
  guint release_timeout_ = 0;      // ends the wait for a window manager that does not answer
  Atom wm_state_ = None;
  // As the last grab showed.
  KeyboardHoldProblem hold_problem_ = KeyboardHoldProblem::kNone;
  bool above_ = false;
  bool fullscreen_ = false;
  bool skip_taskbar_ = false;
  std::optional<std::uint8_t> opacity_;  // as last set; written again on each map
  MapOpacityWriter opacity_writer_;
  Cursor hand_cursor_ = None;
  Cursor arrow_cursor_ = None;
  CursorShape cursor_ = CursorShape::kArrow;
  ClickTracker clicks_;
  std::unique_ptr<XToolTip> tool_tip_;  // made on the first tooltip text
  std::vector<DeviceRect> damage_;
  std::optional<XPaintBuffer> paint_buffer_;  // made once the window exists
};

}  // namespace kt::gtk
