#include "platform/linux/x11/x_shade_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "platform/linux/x11/window_opacity.h"

namespace kt::gtk {

namespace {

constexpr char kInstanceName[] = "monitor-shade";
constexpr char kClassName[] = "korvel-tavio";

// _MOTIF_WM_HINTS with only the decorations field set, to none.
constexpr long kMotifDecorationsFlag = 2;

}  // namespace

XShadeWindow::XShadeWindow(XConnection& connection, const MonitorArea& area, std::uint8_t alpha)
    : connection_(connection),
      display_(connection.display()),
      area_(area),
      alpha_(alpha),
      opacity_writer_(connection) {
  Make();
}

void XShadeWindow::KeepOnMonitor() {
  Window child = None;
  int left = 0;
  int top = 0;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_, window_, &attributes) ||
      !XTranslateCoordinates(display_, window_, connection_.root(), 0, 0, &left, &top, &child)) {
    return;
  }
  if (left == area_.left && top == area_.top && attributes.width == area_.width &&
      attributes.height == area_.height) {
    return;
  }
  // A window manager keeps a full-screen window on the monitor it stands on, and puts it on
  // another when that one goes; a new window placed on the monitor before its map comes up
  // where it belongs.
  Destroy();
  Make();
}

void XShadeWindow::Make() {
  const MonitorArea& area = area_;
  const std::uint8_t alpha = alpha_;
  const XAtoms& atoms = connection_.atoms();
  const int screen = connection_.screen();
  const auto width = static_cast<unsigned>(std::max(area.width, 1));
  const auto height = static_cast<unsigned>(std::max(area.height, 1));

  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display_, screen);
  attributes.border_pixel = 0;
  // StructureNotifyMask: for the MapNotify on which the opacity is written again.
  attributes.event_mask = ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
  window_ = XCreateWindow(display_, connection_.root(), area.left, area.top, width, height, 0,
                          CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixel | CWBorderPixel | CWEventMask, &attributes);

  XSizeHints size_hints{};
  size_hints.flags = USPosition | USSize;
  size_hints.x = area.left;
  size_hints.y = area.top;
  size_hints.width = static_cast<int>(width);
  size_hints.height = static_cast<int>(height);
  XWMHints wm_hints{};
  wm_hints.flags = InputHint | StateHint;
  wm_hints.input = False;
  wm_hints.initial_state = NormalState;
  XClassHint class_hint{const_cast<char*>(kInstanceName), const_cast<char*>(kClassName)};
  XSetWMProperties(display_, window_, nullptr, nullptr, nullptr, 0, &size_hints, &wm_hints,
                   &class_hint);

  const long window_type = static_cast<long>(atoms.net_wm_window_type_normal);
  XChangeProperty(display_, window_, atoms.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&window_type), 1);
  const long motif_hints[5] = {kMotifDecorationsFlag, 0, 0, 0, 0};
  XChangeProperty(display_, window_, atoms.motif_wm_hints, atoms.motif_wm_hints, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(motif_hints), 5);
  // Before the map the window manager reads the wanted states from the property itself.
  const std::vector<long> states = {static_cast<long>(atoms.net_wm_state_above),
                                    static_cast<long>(atoms.net_wm_state_fullscreen),
                                    static_cast<long>(atoms.net_wm_state_skip_taskbar),
                                    static_cast<long>(atoms.net_wm_state_skip_pager)};
  XChangeProperty(display_, window_, atoms.net_wm_state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()),
                  static_cast<int>(states.size()));
  WriteWindowOpacity(connection_, window_, alpha);
  connection_.AddHandler(window_, *this);
  XMapRaised(display_, window_);
}

void XShadeWindow::Destroy() {
  opacity_writer_.Stop();
  connection_.RemoveHandler(window_);
  XDestroyWindow(display_, window_);
}

void XShadeWindow::HandleEvent(const XEvent& event) {
  if (event.type == MapNotify) {
    opacity_writer_.Mapped(window_, alpha_);
  } else if (event.type == UnmapNotify) {
    opacity_writer_.Stop();
  }
}

XShadeWindow::~XShadeWindow() {
  Destroy();
}

}  // namespace kt::gtk
