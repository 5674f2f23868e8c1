#include "platform/linux/x11/x_form_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <unistd.h>
#include <cstddef>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "assets/builtin_pictures.h"
#include "platform/linux/dbus/mutter_grab_settings.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"
#include "platform/linux/process/ui_watchdog.h"
#include "platform/linux/wayland/wayland_session.h"
#include "platform/linux/x11/hand_cursor.h"
#include "platform/linux/x11/x_buffer_painter.h"

namespace kt::gtk {

namespace {

constexpr char kWindowClass[] = "korvel-tavio";

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; flag 2 says that the
// decorations field is set, and 0 there asks for no title bar and no frame.
constexpr long kMotifDecorationsFlag = 2;

enum NetWmStateAction : long { kRemove = 0, kAdd = 1 };

// How long a hidden window waits at most for the window manager to let it go before it is
// shown again (a manager answers within milliseconds; one that quit never does).
constexpr guint kReleaseWaitMs = 1000;

unsigned long AllocatePixel(Display* display, Color color) {
  XColor x_color{};
  x_color.red = static_cast<unsigned short>(color.red * 257);
  x_color.green = static_cast<unsigned short>(color.green * 257);
  x_color.blue = static_cast<unsigned short>(color.blue * 257);
  x_color.flags = DoRed | DoGreen | DoBlue;
  const int screen = DefaultScreen(display);
  if (XAllocColor(display, DefaultColormap(display, screen), &x_color) == 0) {
    return BlackPixel(display, screen);
  }
  return x_color.pixel;
}

bool Intersect(const XFormWindow::DeviceRect& a, const XFormWindow::DeviceRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

XFormWindow::DeviceRect Union(const XFormWindow::DeviceRect& a, const XFormWindow::DeviceRect& b) {
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
          std::max(a.top + a.height, b.top + b.height) - top};
}

std::optional<PointerButton> ToPointerButton(unsigned button) {
  switch (button) {
    case Button1:
      return PointerButton::kLeft;
    case Button2:
      return PointerButton::kMiddle;
    case Button3:
      return PointerButton::kRight;
    default:
      return std::nullopt;  // wheel steps and extra buttons
  }
}

char32_t ToCharacter(XKeyEvent key) {
  char text[8] = {};
  KeySym keysym = NoSymbol;
  const int length = XLookupString(&key, text, sizeof text, &keysym, nullptr);
  switch (keysym) {
    case XK_Escape:
      return 27;
    case XK_Return:
    case XK_KP_Enter:
      return 13;
    case XK_BackSpace:
      return 8;
    case XK_Tab:
      return 9;
    default:
      break;
  }
  if (length == 1) {
    return static_cast<unsigned char>(text[0]);
  }
  // Keysyms of other scripts carry the code point above this mark.
  constexpr KeySym kUnicodeKeysyms = 0x01000000;
  if (keysym > kUnicodeKeysyms && keysym <= kUnicodeKeysyms + 0x10FFFF) {
    return static_cast<char32_t>(keysym - kUnicodeKeysyms);
  }
  return 0;
}

}  // namespace

XFormWindow::DeviceRect XFormWindow::ToDevice(const RectF& rect, double scale) {
  const int left = static_cast<int>(std::floor(rect.left * scale));
  const int top = static_cast<int>(std::floor(rect.top * scale));
  const int right = static_cast<int>(std::ceil(rect.Right() * scale));
  const int bottom = static_cast<int>(std::ceil(rect.Bottom() * scale));
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

XFormWindow::XFormWindow(XConnection& connection,
                         PangoText& text,
                         double scale,
                         const FormWindowSpec& spec,
                         FormWindowEvents& events)
    : connection_(connection),
      display_(connection.display()),
      text_(text),
      scale_(scale),
      events_(events),
      opacity_writer_(connection) {
  const XAtoms& atoms = connection_.atoms();
  const DeviceRect bounds = ToDevice(spec.bounds, scale_);
  width_ = std::max(bounds.width, 1);
  height_ = std::max(bounds.height, 1);

  // A notice is override-redirect: no window manager places, decorates or focuses it, and
  // it asks for no key or button events, so that a click on it does nothing.
  const bool notice = spec.role == WindowRole::kNotice;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = AllocatePixel(display_, spec.background);
  attributes.border_pixel = 0;
  attributes.bit_gravity = NorthWestGravity;
  attributes.override_redirect = notice ? True : False;
  // PropertyChangeMask: for the window manager's WM_STATE, which tells when it let a hidden
  // window go.
  attributes.event_mask = notice ? ExposureMask | StructureNotifyMask
                                 : ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                       PointerMotionMask | KeyPressMask | StructureNotifyMask |
                                       LeaveWindowMask | PropertyChangeMask;
  wm_state_ = XInternAtom(display_, "WM_STATE", False);
  window_ = XCreateWindow(
      display_, connection_.root(), bounds.left, bounds.top, static_cast<unsigned>(width_),
      static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWBackPixel | CWBorderPixel | CWBitGravity | CWEventMask | CWOverrideRedirect, &attributes);

  XSizeHints size_hints{};
  size_hints.flags = USPosition | USSize;
  XWMHints wm_hints{};
  wm_hints.flags = InputHint | StateHint;
  wm_hints.input = notice ? False : True;
  wm_hints.initial_state = NormalState;
  XClassHint class_hint{const_cast<char*>(kWindowClass), const_cast<char*>(kWindowClass)};
  Xutf8SetWMProperties(display_, window_, spec.caption.c_str(), spec.caption.c_str(), nullptr, 0,
                       &size_hints, &wm_hints, &class_hint);
  const auto caption = reinterpret_cast<const unsigned char*>(spec.caption.data());
  XChangeProperty(display_, window_, atoms.net_wm_name, atoms.utf8_string, 8, PropModeReplace,
                  caption, static_cast<int>(spec.caption.size()));
  Atom protocols[] = {atoms.wm_delete_window};
  XSetWMProtocols(display_, window_, protocols, 1);
  const long pid = getpid();
  XChangeProperty(display_, window_, atoms.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  const long window_type = static_cast<long>(notice ? atoms.net_wm_window_type_notification
                                                    : atoms.net_wm_window_type_normal);
  XChangeProperty(display_, window_, atoms.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&window_type), 1);
  if (spec.borderless) {
    const long motif_hints[5] = {kMotifDecorationsFlag, 0, 0, 0, 0};
    XChangeProperty(display_, window_, atoms.motif_wm_hints, atoms.motif_wm_hints, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(motif_hints), 5);
  }
  if (!spec.icon_name.empty()) {
    SetIcon(spec.icon_name);
  }
  // The root window's cursor may be X's cross; forms show the ordinary arrow.
  arrow_cursor_ = XCreateFontCursor(display_, XC_left_ptr);
  XDefineCursor(display_, window_, arrow_cursor_);
  // A copy from the paint buffer never has hidden parts to report: without this every paint
  // would bring a NoExpose event to read.
  XGCValues gc_values{};
  gc_values.graphics_exposures = False;
  gc_ = XCreateGC(display_, window_, GCGraphicsExposures, &gc_values);
  paint_buffer_.emplace(display_, window_, connection_.screen());
  connection_.AddHandler(window_, *this);
}

XFormWindow::~XFormWindow() {
  if (release_timeout_ != 0) {
    g_source_remove(release_timeout_);
  }
  connection_.CancelPaint(*this);
  connection_.RemoveHandler(window_);
  paint_buffer_.reset();
  for (const Cursor cursor : {hand_cursor_, arrow_cursor_}) {
    if (cursor != None) {
      XFreeCursor(display_, cursor);
    }
  }
  XFreeGC(display_, gc_);
  XDestroyWindow(display_, window_);
  XFlush(display_);
}

void XFormWindow::SetIcon(std::string_view name) {
  // _NET_WM_ICON: for each size its width, its height, then its pixels as non-premultiplied
  // ARGB, one CARDINAL (a long to Xlib) per value.
  std::vector<long> data;
  for (const char* size : {"32", "16"}) {
    const assets::BuiltinPicture* picture = assets::FindBuiltinPicture(std::string(name) + size);
    if (picture == nullptr) {
      continue;
    }
    GdkPixbuf* pixbuf = PixbufImageApi::DecodePng(picture->png);
    if (pixbuf == nullptr) {
      continue;
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool has_alpha = gdk_pixbuf_get_has_alpha(pixbuf) != 0;
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    data.push_back(width);
    data.push_back(height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const guint8* p = pixels + static_cast<std::ptrdiff_t>(y) * stride +
                          static_cast<std::ptrdiff_t>(x) * channels;
        const unsigned long alpha = has_alpha ? p[3] : 255u;
        data.push_back(static_cast<long>((alpha << 24) | (static_cast<unsigned long>(p[0]) << 16) |
                                         (static_cast<unsigned long>(p[1]) << 8) | p[2]));
      }
    }
    g_object_unref(pixbuf);
  }
  if (!data.empty()) {
    XChangeProperty(display_, window_, connection_.atoms().net_wm_icon, XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
  }
}

void XFormWindow::WriteState() {
  // Before a map the window manager reads the wanted states from the property itself.
  const XAtoms& atoms = connection_.atoms();
  std::vector<long> states;
  if (above_) {
    states.push_back(static_cast<long>(atoms.net_wm_state_above));
  }
  if (fullscreen_) {
    states.push_back(static_cast<long>(atoms.net_wm_state_fullscreen));
  }
  if (skip_taskbar_) {
    states.push_back(static_cast<long>(atoms.net_wm_state_skip_taskbar));
    states.push_back(static_cast<long>(atoms.net_wm_state_skip_pager));
  }
  XChangeProperty(display_, window_, atoms.net_wm_state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()),
                  static_cast<int>(states.size()));
}

void XFormWindow::SendState(bool add, Atom first, Atom second) {
  // A mapped window asks the window manager, which owns the property by then.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = connection_.atoms().net_wm_state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? kAdd : kRemove;
  event.xclient.data.l[1] = static_cast<long>(first);
  event.xclient.data.l[2] = static_cast<long>(second);
  event.xclient.data.l[3] = 1;  // from an ordinary application
  XSendEvent(display_, connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

void XFormWindow::Show() {
  if (shown_) {
    return;
  }
  shown_ = true;
  if (awaiting_release_) {
    map_on_release_ = true;
  } else {
    Map();
  }
  if (on_shown_changed) {
    on_shown_changed(true);
  }
}

void XFormWindow::Map() {
  WriteState();
  // No _NET_WM_USER_TIME: a user time of 0 would tell the window manager never to focus the
  // window, and the rest screen must have the focus for its grab to count under XWayland.
  XMapRaised(display_, window_);
  XFlush(display_);
}

bool XFormWindow::HeldByWindowManager() {
  // WM_STATE is the window manager's: it sets it while it manages the window, and deletes it
  // or sets it to WithdrawnState when it has let the window go.
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(display_, window_, wm_state_, 0, 1, False, wm_state_, &type,
                                       &format, &count, &after, &data) == Success;
  const bool held =
      read && format == 32 && count == 1 && *reinterpret_cast<const long*>(data) != WithdrawnState;
  if (data != nullptr) {
    XFree(data);
  }
  return held;
}

gboolean XFormWindow::OnReleaseOverdue(gpointer self) {
  auto* window = static_cast<XFormWindow*>(self);
  window->release_timeout_ = 0;
  window->Released();
  return G_SOURCE_REMOVE;
}

void XFormWindow::Released() {
  awaiting_release_ = false;
  if (release_timeout_ != 0) {
    g_source_remove(release_timeout_);
    release_timeout_ = 0;
  }
  if (map_on_release_) {
    map_on_release_ = false;
    Map();
  }
}

void XFormWindow::Activate() {
  if (!shown_) {
    return;
  }
  // The window manager maps a shown window a moment later, and the focus can only go to a
  // viewable window; until then the request waits for the map.
  if (!viewable_) {
    focus_on_map_ = true;
    return;
  }
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  XFlush(display_);
}

void XFormWindow::Hide() {
  if (!shown_) {
    return;
  }
  shown_ = false;
  focus_on_map_ = false;
  keyboard_on_map_ = false;
  keyboard_asked_ = false;
  if (tool_tip_ != nullptr) {
    tool_tip_->Hide();
  }
  damage_.clear();
  clicks_.Reset();
  paint_buffer_->Release();
  if (map_on_release_) {
    // Shown and hidden again while the window manager still held it: it was never mapped.
    map_on_release_ = false;
  } else {
    XWithdrawWindow(display_, window_, connection_.screen());
    XFlush(display_);
    // A window mapped again before the window manager has let it go comes back with the
    // states the manager deletes as it lets go (openbox erases _NET_WM_STATE then), so the
    // next map waits for WM_STATE to go. A window manager that quit meanwhile never answers:
    // the map then goes ahead after a while.
    awaiting_release_ = HeldByWindowManager();
    if (awaiting_release_ && release_timeout_ == 0) {
      release_timeout_ = g_timeout_add(kReleaseWaitMs, OnReleaseOverdue, this);
    }
  }
  if (on_shown_changed) {
    on_shown_changed(false);
  }
}

void XFormWindow::PrepareFirstPaint() {
  if (shown_) {
    return;
  }
  // Nothing is copied to the window; the buffer stays for the first paint after the map.
  paint_buffer_->Fit(width_, height_);
  {
    XBufferPainter painter(*paint_buffer_, text_, scale_, {0, 0, width_, height_});
    events_.OnPaint(painter, {0, 0, width_ / scale_, height_ / scale_});
  }
  connection_.Flush();
}

void XFormWindow::SetBounds(const RectF& bounds) {
  const DeviceRect device = ToDevice(bounds, scale_);
  width_ = std::max(device.width, 1);
  height_ = std::max(device.height, 1);
  XSizeHints size_hints{};
  size_hints.flags = USPosition | USSize;
  size_hints.x = device.left;
  size_hints.y = device.top;
  size_hints.width = width_;
  size_hints.height = height_;
  XSetWMNormalHints(display_, window_, &size_hints);
  XMoveResizeWindow(display_, window_, device.left, device.top, static_cast<unsigned>(width_),
                    static_cast<unsigned>(height_));
}

void XFormWindow::Maximize() {
  // The window manager puts a full-screen window over the monitor it stands on, so it is first
  // placed over the primary one.
  const MonitorRect monitor = PrimaryMonitor(display_);
  width_ = monitor.width;
  height_ = monitor.height;
  XMoveResizeWindow(display_, window_, monitor.left, monitor.top,
                    static_cast<unsigned>(monitor.width), static_cast<unsigned>(monitor.height));
  if (!fullscreen_) {
    fullscreen_ = true;
    if (shown_) {
      SendState(true, connection_.atoms().net_wm_state_fullscreen, None);
    }
  }
}

void XFormWindow::SetTopmost() {
  above_ = true;
  if (shown_) {
    SendState(true, connection_.atoms().net_wm_state_above, None);
    XRaiseWindow(display_, window_);
    XFlush(display_);
  }
}

void XFormWindow::SetSkipTaskbar() {
  skip_taskbar_ = true;
  if (shown_) {
    SendState(true, connection_.atoms().net_wm_state_skip_taskbar,
              connection_.atoms().net_wm_state_skip_pager);
  }
}

void XFormWindow::SetOpacity(std::uint8_t alpha) {
  opacity_ = alpha;
  opacity_writer_.Change(alpha);
  WriteWindowOpacity(connection_, window_, alpha);
  connection_.Flush();
}

void XFormWindow::Invalidate(const RectF& rect) {
  if (!shown_) {
    return;  // showing paints the whole window
  }
  AddDamage(ToDevice(rect, scale_));
  SchedulePaint();
}

void XFormWindow::SetCursor(CursorShape shape) {
  if (shape == cursor_) {
    return;
  }
  cursor_ = shape;
  if (shape == CursorShape::kHand) {
    if (hand_cursor_ == None) {
      hand_cursor_ = CreateHandCursor(display_, window_, scale_);
    }
    XDefineCursor(display_, window_, hand_cursor_);
  } else {
    XDefineCursor(display_, window_, arrow_cursor_);
  }
  XFlush(display_);
}

void XFormWindow::SetToolTip(std::string_view text) {
  if (tool_tip_ == nullptr) {
    if (text.empty()) {
      return;
    }
    tool_tip_ = std::make_unique<XToolTip>(connection_, text_, scale_);
  }
  tool_tip_->SetText(text);
}

bool XFormWindow::GrabKeyboard() {
  if (!shown_) {
    return false;
  }
  // Only a viewable window can be focused or grab; the map asks for the keyboard.
  if (!viewable_) {
    keyboard_on_map_ = true;
    return false;
  }
  // The grab comes on the call after the request, a tick later, so that the window manager
  // has read the permission first: XWayland reports a grab that the compositor did not grant
  // as a success all the same, and a success is not asked again.
  if (!keyboard_asked_) {
    AskForKeyboard();
    return false;
  }
  const int answer =
      XGrabKeyboard(display_, window_, True, GrabModeAsync, GrabModeAsync, CurrentTime);
  const bool held = answer == GrabSuccess;
  // AlreadyGrabbed and GrabFrozen name another program's grab; a window not viewable yet
  // says nothing of the kind.
  hold_problem_ = answer == AlreadyGrabbed || answer == GrabFrozen
                      ? KeyboardHoldProblem::kTakenByAnother
                      : KeyboardHoldProblem::kNone;
  if (held) {
    // Under GNOME's XWayland a grab is granted whatever the compositor then does with it;
    // its settings tell. Read once per grab: they rarely change during a rest.
    if (IsWaylandSession() && MutterRefusesGrabs(kWindowClass)) {
      hold_problem_ = KeyboardHoldProblem::kGrabsNotAllowed;
    }
    if (watchdog != nullptr) {
      watchdog->KeyboardHeld();
    }
  }
  return held;
}

KeyboardHoldProblem XFormWindow::HoldProblem() const {
  return hold_problem_;
}

void XFormWindow::ReleaseKeyboard() {
  hold_problem_ = KeyboardHoldProblem::kNone;
  keyboard_on_map_ = false;
  keyboard_asked_ = false;
  if (watchdog != nullptr) {
    watchdog->KeyboardReleased();
  }
  XUngrabKeyboard(display_, CurrentTime);
  XFlush(display_);
}

void XFormWindow::AskForKeyboard() {
  // The window manager is asked to activate the window (an application's request, with no
  // time of a user's action), and mutter, the compositor that runs XWayland for GNOME, is
  // told that this window may grab the keyboard; an X server that is no XWayland, and window
  // managers that do not know the message, ignore it.
  keyboard_asked_ = true;
  const XAtoms& atoms = connection_.atoms();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = atoms.net_active_window;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // from an ordinary application
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = None;  // the program has no window active now
  constexpr long kToWindowManager = SubstructureRedirectMask | SubstructureNotifyMask;
  XSendEvent(display_, connection_.root(), False, kToWindowManager, &event);
  event.xclient.message_type = atoms.xwayland_may_grab_keyboard;
  event.xclient.data.l[0] = 1;  // may grab
  event.xclient.data.l[1] = 0;
  event.xclient.data.l[2] = 0;
  XSendEvent(display_, connection_.root(), False, kToWindowManager, &event);
  XFlush(display_);
}

void XFormWindow::AddDamage(DeviceRect rect) {
  // Clipped to the window; overlapping areas are merged so each pixel is painted once.
  const int right = std::min(rect.left + rect.width, width_);
  const int bottom = std::min(rect.top + rect.height, height_);
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.width = right - rect.left;
  rect.height = bottom - rect.top;
  if (rect.width <= 0 || rect.height <= 0) {
    return;
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = damage_.begin(); it != damage_.end(); ++it) {
      if (Intersect(*it, rect)) {
        rect = Union(*it, rect);
        damage_.erase(it);
        merged = true;
        break;
      }
    }
  }
  damage_.push_back(rect);
}

void XFormWindow::SchedulePaint() {
  connection_.SchedulePaint(*this);
}

void XFormWindow::PaintDamage() {
  if (!viewable_) {
    return;  // the expose that follows the map paints what is needed
  }
  const std::vector<DeviceRect> areas = std::move(damage_);
  damage_.clear();
  if (areas.empty()) {
    return;
  }
  for (const DeviceRect& area : areas) {
    PaintArea(area);
  }
  if (on_frame_painted) {
    XSync(display_, False);
    on_frame_painted();
  } else {
    connection_.Flush();
  }
}

void XFormWindow::PaintArea(const DeviceRect& area) {
  paint_buffer_->Fit(width_, height_);
  const PixelArea pixels{area.left, area.top, area.width, area.height};
  const RectF dirty{area.left / scale_, area.top / scale_, area.width / scale_,
                    area.height / scale_};
  {
    XBufferPainter painter(*paint_buffer_, text_, scale_, pixels);
    events_.OnPaint(painter, dirty);
  }
  paint_buffer_->CopyToWindow(gc_, pixels);
}

void XFormWindow::HandleEvent(const XEvent& event) {
  switch (event.type) {
    case Expose:
      AddDamage({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
      SchedulePaint();
      break;
    case MapNotify:
      viewable_ = true;
      if (opacity_) {
        opacity_writer_.Mapped(window_, *opacity_);
      }
      if (focus_on_map_) {
        focus_on_map_ = false;
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
      }
      if (keyboard_on_map_) {
        keyboard_on_map_ = false;
        AskForKeyboard();
      }
      SchedulePaint();
      break;
    case UnmapNotify:
      viewable_ = false;
      opacity_writer_.Stop();
      break;
    case PropertyNotify:
      if (awaiting_release_ && event.xproperty.atom == wm_state_ &&
          (event.xproperty.state == PropertyDelete || !HeldByWindowManager())) {
        Released();
      }
      break;
    case ConfigureNotify:
      width_ = std::max(event.xconfigure.width, 1);
      height_ = std::max(event.xconfigure.height, 1);
      break;
    case ButtonPress: {
      if (tool_tip_ != nullptr) {
        tool_tip_->Hide();  // a click answers whatever the tooltip would have said
      }
      const auto button = ToPointerButton(event.xbutton.button);
      if (button && clicks_.OnPress(event.xbutton.button, event.xbutton.x, event.xbutton.y,
                                    static_cast<std::uint32_t>(event.xbutton.time)) ==
                        ClickTracker::Press::kDouble) {
        events_.OnDoubleClick(*button, event.xbutton.x / scale_, event.xbutton.y / scale_);
      }
      break;
    }
    case ButtonRelease: {
      const auto button = ToPointerButton(event.xbutton.button);
      if (const auto click = clicks_.OnRelease(event.xbutton.button); button && click) {
        events_.OnClick(*button, click->x / scale_, click->y / scale_);
      }
      break;
    }
    case MotionNotify: {
      // Only the latest position matters.
      XEvent latest = event;
      while (XCheckTypedWindowEvent(display_, window_, MotionNotify, &latest)) {
      }
      events_.OnPointerMove(latest.xmotion.x / scale_, latest.xmotion.y / scale_);
      break;
    }
    case LeaveNotify:
      // The pointer is over no element any more: the form drops its cursor and tooltip.
      if (event.xcrossing.mode == NotifyNormal) {
        events_.OnPointerMove(-1, -1);
      }
      break;
    case KeyPress:
      if (const char32_t character = ToCharacter(event.xkey); character != 0) {
        events_.OnKeyPress(character);
      }
      break;
    case ClientMessage:
      if (event.xclient.message_type == connection_.atoms().wm_protocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == connection_.atoms().wm_delete_window) {
        events_.OnCloseRequest();
      }
      break;
    default:
      break;
  }
}

}  // namespace kt::gtk
