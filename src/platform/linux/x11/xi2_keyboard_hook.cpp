#include "platform/linux/x11/xi2_keyboard_hook.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <glib-unix.h>

namespace kt::gtk {

Xi2KeyboardHook::Xi2KeyboardHook(std::string display_name)
    : display_name_(std::move(display_name)) {}

Xi2KeyboardHook::~Xi2KeyboardHook() {
  RemoveHook();
}

bool Xi2KeyboardHook::InstallHook(KeyEventHandler& handler) {
  RemoveHook();
  // On a Wayland session this is XWayland's display: it exists only when $DISPLAY names it,
  // and without it there is simply no hook.
  display_ = XOpenDisplay(display_name_.empty() ? nullptr : display_name_.c_str());
  if (display_ == nullptr) {
    return false;
  }
  int event = 0;
  int error = 0;
  int major = 2;
  int minor = 2;
  // Since 2.1 raw events reach the root window whoever grabs the keyboard, the rest
  // screen's own grab included.
  if (!XQueryExtension(display_, "XInputExtension", &xi_opcode_, &event, &error) ||
      XIQueryVersion(display_, &major, &minor) != Success || major < 2 ||
      (major == 2 && minor < 1)) {
    XCloseDisplay(display_);
    display_ = nullptr;
    return false;
  }
  unsigned char mask_bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(mask_bits, XI_RawKeyPress);
  XISetMask(mask_bits, XI_RawKeyRelease);
  XIEventMask mask;
  mask.deviceid = XIAllMasterDevices;
  mask.mask_len = sizeof(mask_bits);
  mask.mask = mask_bits;
  XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
  RebuildKeyTable();
  XFlush(display_);

  handler_ = &handler;
  watch_ = g_unix_fd_add(ConnectionNumber(display_), G_IO_IN, &Xi2KeyboardHook::OnReadable, this);
  return true;
}

void Xi2KeyboardHook::RemoveHook() {
  if (watch_ != 0) {
    g_source_remove(watch_);
    watch_ = 0;
  }
  if (display_ != nullptr) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
  handler_ = nullptr;
}

void Xi2KeyboardHook::RebuildKeyTable() {
  translator_.Rebuild([this](unsigned int keycode) -> unsigned long {
    return XkbKeycodeToKeysym(display_, static_cast<KeyCode>(keycode), 0, 0);
  });
}

gboolean Xi2KeyboardHook::OnReadable(gint, GIOCondition, gpointer self) {
  static_cast<Xi2KeyboardHook*>(self)->ReadEvents();
  return G_SOURCE_CONTINUE;
}

void Xi2KeyboardHook::ReadEvents() {
  // The socket is readable: one read of what it holds, then what Xlib queued. Reading until a
  // read finds nothing would cost a system call answered "try again" on every wake-up.
  XEventsQueued(display_, QueuedAfterReading);
  while (display_ != nullptr && XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.xmapping);
      RebuildKeyTable();
      // The new table's replies may have brought events that Xlib has read but not queued.
      XEventsQueued(display_, QueuedAfterReading);
      continue;
    }
    XGenericEventCookie* cookie = &event.xcookie;
    if (event.type != GenericEvent || cookie->extension != xi_opcode_ ||
        !XGetEventData(display_, cookie)) {
      continue;
    }
    const bool release = cookie->evtype == XI_RawKeyRelease;
    const bool key = release || cookie->evtype == XI_RawKeyPress;
    KeyEventRecord record;
    if (key) {
      const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
      record = translator_.Translate(static_cast<unsigned int>(raw->detail), release,
                                     static_cast<std::uint32_t>(raw->time));
    }
    XFreeEventData(display_, cookie);
    if (key && handler_ != nullptr) {
      // The key has gone on to its program already; nothing waits for the answer, so the
      // panel can open right here.
      if (handler_->OnKeyEvent(record).open_panel && handler_ != nullptr) {
        handler_->OnPanelShortcut();
      }
    }
  }
}

}  // namespace kt::gtk
