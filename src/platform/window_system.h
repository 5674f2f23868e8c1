#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_hook_api.h"
#include "platform/painter.h"

namespace kt {

// The native windows of the program's forms. Everything runs on the user-interface thread.
// Positions and sizes are form pixels (1/96 inch): adapters multiply by the display's scale
// factor (dpi / 96) on the way to the system and divide on the way back, so a form laid out
// for 96 dpi looks the same at 150 % and 200 %.

enum class CursorShape {
  kArrow,  // the system's ordinary pointer
  kHand,   // the built-in "cursorHand" picture, 32 × 32, hot spot at (5, 1)
};

enum class PointerButton { kLeft, kMiddle, kRight };

// The primary monitor in device pixels, and its resolution (96 at 100 % scaling).
struct ScreenMetrics {
  int width_pixels = 0;
  int height_pixels = 0;
  int dpi = 96;
};

// One monitor of the desktop: its area in device pixels of the whole desktop, whose origin is
// the top-left corner of the X screen or of the Windows primary monitor.
struct MonitorArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool primary = false;
  bool operator==(const MonitorArea&) const = default;
};

// A shade over one monitor during a rest: black, with the rest screen's opacity, above other
// windows, undecorated, off the task bar and pager, without controls. It swallows clicks and
// never takes the focus. It shows from its making until it is destroyed.
class ShadeWindow {
 public:
  virtual ~ShadeWindow() = default;
};

// What a form's window reports to its form. The adapter calls these from its event dispatch,
// one at a time; none of them is called from inside another.
class FormWindowEvents {
 public:
  virtual ~FormWindowEvents() = default;
  // On every expose / WM_PAINT of a visible window: paint `dirty` (form pixels) with
  // `painter`, which is clipped to it and valid only during the call.
  virtual void OnPaint(Painter& painter, const RectF& dirty) = 0;
  // On every pointer motion over the client area, so the form can set the element's cursor.
  virtual void OnPointerMove(double x, double y) = 0;
  // On a button's release after its press on the same window: one click at the press's spot.
  virtual void OnClick(PointerButton button, double x, double y) = 0;
  // On the second press within the system's double-click time and distance; that press and
  // its release then give no OnClick of their own.
  virtual void OnDoubleClick(PointerButton button, double x, double y) = 0;
  // On a key typed while the window has the focus or holds the keyboard: the character's
  // Unicode code point; Esc gives 27, Return 13, Backspace 8.
  virtual void OnKeyPress(char32_t character) = 0;
  // When the window manager or the system asks the window to close (also at log-off).
  virtual void OnCloseRequest() = 0;
};

// What a form's window is to the window system.
enum class WindowRole {
  kForm,    // an ordinary window of the program, which the window manager may focus
  kNotice,  // a small notice that never takes the focus or the keyboard, kept above
            // other windows, and that clicks pass through (or that ignores them)
};

// How a form's window is made; none of this changes afterwards.
struct FormWindowSpec {
  std::string caption;     // UTF-8; the window title, also where no title bar shows it
  std::string icon_name;   // built-in picture prefix: "appIcon" gives appIcon32 and appIcon16
  Color background;        // what the window shows before the form's first paint
  bool borderless = true;  // no title bar, frame or minimise/maximise buttons
  RectF bounds;            // the designed position and client size
  WindowRole role = WindowRole::kForm;
};

// One form's native window, created hidden.
class FormWindow {
 public:
  virtual ~FormWindow() = default;
  // Form's Show, at most a few times per rest: map the window and paint it whole (a hidden
  // form asks for no repaints, so nothing drawn before is current). Whether it takes the focus
  // is the window manager's choice; Activate and GrabKeyboard ask for it.
  virtual void Show() = 0;
  // The shortcut that opens the panel, once per opening, right after Show: give the window
  // the keyboard focus, so that Esc reaches the panel. Where the system refuses, nothing
  // changes; keys then go on to the program that had them.
  virtual void Activate() = 0;
  // Form's Hide, at most a few times per rest: unmap the window.
  virtual void Hide() = 0;
  // Form's Move, at load: position and client size, form pixels.
  virtual void SetBounds(const RectF& bounds) = 0;
  // Form's window state set to maximised, once per rest: cover the whole primary monitor (the
  // form shades the other monitors itself, through the window system).
  virtual void Maximize() = 0;
  // ShowOnTop, once per rest and panel opening: keep the window above all others, without
  // moving or sizing it.
  virtual void SetTopmost() = 0;
  // Load handler, once: no task-bar button and no pager or Alt+Tab entry.
  virtual void SetSkipTaskbar() = 0;
  // ShowPanel, on each opening and closing: whole-window opacity, 0 clear to 255 opaque.
  virtual void SetOpacity(std::uint8_t alpha) = 0;
  // Elements of a visible form when they change (one to a few per tick during a rest): paint
  // `rect` (form pixels) again soon; the adapter may merge requests into one paint.
  virtual void Invalidate(const RectF& rect) = 0;
  // Form, when the pointer enters an element with another cursor: the client area's cursor.
  virtual void SetCursor(CursorShape shape) = 0;
  // Form, when the pointer enters an element with another tooltip text: show `text` (UTF-8)
  // the platform's way, after the pointer has rested a moment; empty: no tooltip.
  virtual void SetToolTip(std::string_view text) = 0;
  // The keyboard hook, when a rest screen without the panel comes up, and on every tick while
  // it returns false: hold every key of the desktop for this window until ReleaseKeyboard,
  // asking for the focus first where the system gives the keys only to the focused window.
  // False when the system refused the grab or has not answered yet.
  virtual bool GrabKeyboard() = 0;
  // The keyboard hook, when that state ends: let keys reach other programs again.
  virtual void ReleaseKeyboard() = 0;
  // The core, on the ticks of a rest from its second on: why keys are not held for this
  // window, where the system can tell; kNone where it holds them or gives no sign.
  virtual KeyboardHoldProblem HoldProblem() const { return KeyboardHoldProblem::kNone; }
  // Dialogs, to own their windows: the form's hWnd (an X window id on Linux, an HWND on
  // Windows); 0 before the window exists.
  virtual std::uintptr_t NativeHandle() const = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Each form's constructor, once: creates its window, hidden; `events` outlives the window.
  virtual std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                                       FormWindowEvents& events) = 0;
  // Load handler, once: the primary monitor's size in device pixels and its dpi.
  virtual ScreenMetrics PrimaryScreen() const = 0;
  // The monitors of the desktop, read anew on each call (at the start of a rest and after each
  // change of the layout); no value when the layout cannot be read, which leaves the other
  // monitors unshaded. Empty monitors are left out.
  virtual std::optional<std::vector<MonitorArea>> Monitors() const { return std::nullopt; }
  // At the start of a rest and after a change of the layout, once per other monitor: a shade
  // over `area` with opacity `alpha` (0 clear to 255 opaque), shown at once; null where the
  // system cannot make one. The adapter may leave the map to the next flush, so shades made just
  // before a form's Show come up with it.
  virtual std::unique_ptr<ShadeWindow> CreateShade(const MonitorArea& /*area*/,
                                                   std::uint8_t /*alpha*/) {
    return nullptr;
  }
  // While shades show: `changed` is called from the main loop after the monitor layout changed
  // (a monitor added, removed, moved or resized, the primary changed), once for a burst of
  // changes, and at most every half second besides where the system may not announce a change;
  // the caller reads Monitors again and compares. An empty function stops it. One watcher at a
  // time.
  // By value because the adapters keep the function; this default keeps nothing.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void WatchMonitors(std::function<void()> /*changed*/) {}
  // The core's failure messages, rarely: a message box with `text` (UTF-8), one OK button and
  // the program's title, kept above every form of the program. Returns at once: the box stays
  // up until OK while the cycle's timers and the program's other events go on (a box that
  // waited for OK inside a tick would hold the reminder still). A text whose box is still up
  // opens no second one.
  virtual void ShowMessageBox(std::string_view text) = 0;
  // The core, once per hidden work period, a moment before the tick on which the rest screen
  // comes up: do ahead what the forms' first paint would do (decode what was let go while
  // hidden, load fonts), so that the rest's first frame comes as fast as any later one. Not
  // called for a form shown by the user (the panel's shortcut).
  virtual void PrepareToShow() {}
};

}  // namespace kt
