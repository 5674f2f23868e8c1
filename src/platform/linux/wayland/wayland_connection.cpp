/*
 * Connects to the Wayland compositor, binds its globals and routes the seat's input to the
 * program's surfaces. The C listener tables turn libwayland's events into calls on the connection
 * or on an Output record. Pointer and keyboard enter events record the surface in focus, because
 * later motion, button and key events name none. After two blocking round trips at construction, a
 * GLib source takes over: PrepareRead announces a read, CheckRead completes or cancels it, and
 * Dispatch runs the listeners. A failed read or dispatch clears alive_, which ends the source.
 */
#include "platform/linux/wayland/wayland_connection.h"

#include <unistd.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"
#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#include "platform/linux/wayland/layer_shell_protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace kt::gtk {

namespace {

// The versions of the globals whose events the listeners below handle.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr int kCursorSize = 24;

WaylandConnection* Self(void* data) {
  return static_cast<WaylandConnection*>(data);
}

// libwayland keeps a pointer to a listener table, not a copy, so this table and those below have
// static storage. The data argument is what was given to the matching add_listener call: the
// connection here, an Output record for the two output listeners.
const wl_registry_listener kRegistryListener = {
    [](void* data,
       wl_registry* registry,
       std::uint32_t name,
       const char* interface,
       std::uint32_t version) { Self(data)->OnGlobal(registry, name, interface, version); },
    [](void* data, wl_registry*, std::uint32_t name) { Self(data)->OnGlobalRemove(name); },
};

// Where an output lies in the layout, and its size there, which is the size a layer surface
// over the whole output is given. wlroots compositors give the place only through xdg-output
// (wl_output's own geometry says 0, 0 there).
const zxdg_output_v1_listener kXdgOutputListener = {
    [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
      auto* output = static_cast<WaylandConnection::Output*>(data);
      output->left = x;
      output->top = y;
    },
    [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
      auto* output = static_cast<WaylandConnection::Output*>(data);
      output->width = width;
      output->height = height;
    },
    [](void*, zxdg_output_v1*) {},
    [](void*, zxdg_output_v1*, const char*) {},
    [](void*, zxdg_output_v1*, const char*) {},
};

// The geometry event counts just while the output has no xdg_output, so that it cannot overwrite
// the place xdg-output reports. The mode event is ignored because it gives the size in the
// output's physical pixels, not in the layout; without xdg-output the width and height therefore
// stay 0, not known.
const wl_output_listener kOutputListener = {
    [](void* data,
       wl_output*,
       std::int32_t x,
       std::int32_t y,
       std::int32_t,
       std::int32_t,
       std::int32_t,
       const char*,
       const char*,
       std::int32_t) {
      auto* output = static_cast<WaylandConnection::Output*>(data);
      if (output->xdg_output == nullptr) {
        output->left = x;
        output->top = y;
      }
    },
    [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
    [](void*, wl_output*) {},
    [](void*, wl_output*, std::int32_t) {},
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

const wl_seat_listener kSeatListener = {
    [](void* data, wl_seat*, std::uint32_t capabilities) {
      Self(data)->OnSeatCapabilities(capabilities);
    },
    [](void*, wl_seat*, const char*) {},
};

// Scrolling and the frame events that group pointer events are ignored: each enter, motion and
// button event is passed on as it comes.
const wl_pointer_listener kPointerListener = {
    [](void* data,
       wl_pointer*,
       std::uint32_t serial,
       wl_surface* surface,
       wl_fixed_t x,
       wl_fixed_t y) { Self(data)->OnPointerEnter(serial, surface, x, y); },
    [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
      Self(data)->OnPointerLeave(surface);
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
      Self(data)->OnPointerMotion(x, y);
    },
    [](void* data,
       wl_pointer*,
       std::uint32_t,
       std::uint32_t time,
       std::uint32_t button,
       std::uint32_t state) { Self(data)->OnPointerButton(time, button, state); },
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

// The enter event's array of keys already held down is dropped, so a surface hears of a key from
// its next press or release on. Modifiers and repeat settings are ignored too.
const wl_keyboard_listener kKeyboardListener = {
    // The keymap's descriptor is the program's to close; no key is translated.
    [](void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
      Self(data)->OnKeyboardEnter(surface);
    },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
      Self(data)->OnKeyboardLeave(surface);
    },
    [](void* data,
       wl_keyboard*,
       std::uint32_t,
       std::uint32_t,
       std::uint32_t key,
       std::uint32_t state) { Self(data)->OnKey(key, state); },
    [](void*,
       wl_keyboard*,
       std::uint32_t,
       std::uint32_t,
       std::uint32_t,
       std::uint32_t,
       std::uint32_t) {},
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

const wl_callback_listener kKeyboardSyncListener = {
    [](void* data, wl_callback*, std::uint32_t) { Self(data)->OnKeyboardSettled(); },
};

// GLib allocates this whole block and hands it back as a GSource pointer, so `base` has to stay
// the first member for the casts to hold. `poll_fd` lives in the block because GLib keeps its
// address and writes the poll's result there.
struct WaylandSource {
  GSource base;
  WaylandConnection* connection;
  GPollFD poll_fd;
};

WaylandConnection* ConnectionOf(GSource* source) {
  return reinterpret_cast<WaylandSource*>(source)->connection;
}

// In GLib's order: prepare, check, dispatch, finalize and two closure hooks. A timeout of -1 means
// the source never asks the loop to wake by time, just by its descriptor. A hang-up or error
// counts as readable, so that the read is tried and its failure noticed.
GSourceFuncs kWaylandSourceFuncs = {
    [](GSource* source, gint* timeout) -> gboolean {
      *timeout = -1;
      return ConnectionOf(source)->PrepareRead();
    },
    [](GSource* source) -> gboolean {
      const auto* wayland_source = reinterpret_cast<WaylandSource*>(source);
      return ConnectionOf(source)->CheckRead(
          (wayland_source->poll_fd.revents & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0);
    },
    [](GSource* source, GSourceFunc, gpointer) -> gboolean {
      return ConnectionOf(source)->Dispatch() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    },
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

// The caller owns the result and deletes it. The seat, outputs and idle notifiers may be absent;
// the compositor, shared memory and layer shell may not. The constructor has run by the time they
// are checked, so the destructor copes with a connection that has just some of its globals.
WaylandConnection* WaylandConnection::Open() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return nullptr;
  }
  auto* connection = new WaylandConnection(display);
  if (connection->compositor_ == nullptr || connection->shm_ == nullptr ||
      connection->layer_shell_ == nullptr) {
    delete connection;
    return nullptr;
  }
  return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The globals, then the seat's capabilities that binding it brings.
  wl_display_roundtrip(display_);
  // The second trip also brings the first events of the outputs bound during the first one.
  wl_display_roundtrip(display_);
  if (shm_ != nullptr) {
    const char* theme = std::getenv("XCURSOR_THEME");
    const char* size = std::getenv("XCURSOR_SIZE");
    // A size that is unset, not a number or not positive falls back to the default: "32" gives 32,
    // while "abc" reads as 0 and gives 24.
    const int cursor_size = size != nullptr && std::atoi(size) > 0 ? std::atoi(size) : kCursorSize;
    cursor_theme_ = wl_cursor_theme_load(theme, cursor_size, shm_);
  }
  if (compositor_ != nullptr) {
    cursor_surface_ = wl_compositor_create_surface(compositor_);
  }
  // The source is attached last, since the round trips above do their own reading and waiting. The
  // null context is GLib's default one, so the listeners run in the thread that runs that loop.
  GSource* source = g_source_new(&kWaylandSourceFuncs, sizeof(WaylandSource));
  auto* wayland_source = reinterpret_cast<WaylandSource*>(source);
  wayland_source->connection = this;
  wayland_source->poll_fd.fd = wl_display_get_fd(display_);
  wayland_source->poll_fd.events = G_IO_IN | G_IO_HUP | G_IO_ERR;
  g_source_add_poll(source, &wayland_source->poll_fd);
  g_source_attach(source, nullptr);
  // The reference from g_source_new is kept beside the context's own, so the pointer stays valid
  // even after Dispatch has had the source removed.
  source_ = source;
}

// Takes things down from the outside in: first the loop's source, so that no callback comes in any
// more, then objects before the managers they came from, and the display last because every proxy
// belongs to it.
WaylandConnection::~WaylandConnection() {
  if (source_ != nullptr) {
    g_source_destroy(source_);
    g_source_unref(source_);
  }
  // An announced read has to end in a read or a cancel; the loop can have stopped between
  // PrepareRead and CheckRead.
  if (reading_) {
    wl_display_cancel_read(display_);
  }
  // The surface goes before the theme, which owns the buffer attached to it.
  if (cursor_surface_ != nullptr) {
    wl_surface_destroy(cursor_surface_);
  }
  if (cursor_theme_ != nullptr) {
    wl_cursor_theme_destroy(cursor_theme_);
  }
  for (const std::unique_ptr<Output>& output : outputs_) {
    if (output->xdg_output != nullptr) {
      zxdg_output_v1_destroy(output->xdg_output);
    }
    wl_output_release(output->output);
  }
  if (xdg_outputs_ != nullptr) {
    zxdg_output_manager_v1_destroy(xdg_outputs_);
  }
  if (pointer_ != nullptr) {
    wl_pointer_release(pointer_);
  }
  if (keyboard_sync_ != nullptr) {
    wl_callback_destroy(keyboard_sync_);
  }
  if (keyboard_ != nullptr) {
    wl_keyboard_release(keyboard_);
  }
  if (shortcuts_inhibitor_ != nullptr) {
    zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(shortcuts_inhibitor_);
  }
  if (idle_notifier_ != nullptr) {
    ext_idle_notifier_v1_destroy(idle_notifier_);
  }
  if (kde_idle_ != nullptr) {
    org_kde_kwin_idle_destroy(kde_idle_);
  }
  if (layer_shell_ != nullptr) {
    zwlr_layer_shell_v1_destroy(layer_shell_);
  }
  if (seat_ != nullptr) {
    wl_seat_release(seat_);
  }
  if (shm_ != nullptr) {
    wl_shm_destroy(shm_);
  }
  if (compositor_ != nullptr) {
    wl_compositor_destroy(compositor_);
  }
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

// Runs for each global during construction and again for those that appear later, such as a
// monitor plugged in. Except for outputs, which are all kept, the first global of a kind is bound
// and further ones are ignored.
void WaylandConnection::OnGlobal(wl_registry* registry,
                                 std::uint32_t name,
                                 const char* interface,
                                 std::uint32_t version) {
  // Binding above the offered version is a protocol error, so the smaller number is used: wanting
  // 4, an offer of 6 binds 4 and an offer of 3 binds 3.
  const auto bind = [&](const wl_interface* type, std::uint32_t wanted) {
    return wl_registry_bind(registry, name, type, std::min(version, wanted));
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && compositor_ == nullptr) {
    compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, kCompositorVersion));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && shm_ == nullptr) {
    shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 &&
             layer_shell_ == nullptr) {
    // The same number that `bind` arrives at, kept so that users of the layer shell can tell which
    // requests they may send.
    layer_shell_version_ = std::min(version, kLayerShellVersion);
    layer_shell_ =
        static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, kLayerShellVersion));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat_ == nullptr) {
    // The first seat is the user's; a compositor with more is not one this program knows.
    seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, kSeatVersion));
    wl_seat_add_listener(seat_, &kSeatListener, this);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto output = std::make_unique<Output>();
    output->name = name;
    output->output = static_cast<wl_output*>(bind(&wl_output_interface, 2));
    // The listener holds the record's address. The records are allocated one by one, so the
    // address stays the same when the vector grows.
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    WatchPlace(*output);
    outputs_.push_back(std::move(output));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
             xdg_outputs_ == nullptr) {
    xdg_outputs_ = static_cast<zxdg_output_manager_v1*>(bind(&zxdg_output_manager_v1_interface, 2));
    // Globals come in any order: outputs announced before the manager get their xdg_output here,
    // later ones when they are added.
    for (const std::unique_ptr<Output>& output : outputs_) {
      WatchPlace(*output);
    }
  } else if (std::strcmp(interface, zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name) ==
                 0 &&
             shortcuts_inhibitor_ == nullptr) {
    shortcuts_inhibitor_ = static_cast<zwp_keyboard_shortcuts_inhibit_manager_v1*>(
        bind(&zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1));
  } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 &&
             idle_notifier_ == nullptr) {
    // Version 1's notification is the one that honours idle inhibitors (a video player):
    // version 2's input-only one ignores them.
    idle_notifier_ = static_cast<ext_idle_notifier_v1*>(bind(&ext_idle_notifier_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0 &&
             kde_idle_ == nullptr) {
    kde_idle_ = static_cast<org_kde_kwin_idle*>(bind(&org_kde_kwin_idle_interface, 1));
  }
}

// Does nothing until the manager is bound or when the output is watched already, so both callers
// may call it freely.
void WaylandConnection::WatchPlace(Output& output) {
  if (xdg_outputs_ != nullptr && output.xdg_output == nullptr) {
    output.xdg_output = zxdg_output_manager_v1_get_xdg_output(xdg_outputs_, output.output);
    zxdg_output_v1_add_listener(output.xdg_output, &kXdgOutputListener, &output);
  }
}

// The registry gives just the number under which the global was announced. Numbers of globals that
// are not outputs match no record and change nothing.
void WaylandConnection::OnGlobalRemove(std::uint32_t name) {
  std::erase_if(outputs_, [name](const std::unique_ptr<Output>& output) {
    if (output->name != name) {
      return false;
    }
    if (output->xdg_output != nullptr) {
      zxdg_output_v1_destroy(output->xdg_output);
    }
    // The proxy ends here, so a wl_output pointer obtained earlier from OutputAt must not be used
    // after the monitor is gone.
    wl_output_release(output->output);
    return true;
  });
}

std::optional<WaylandConnection::Size> WaylandConnection::OutputSize(
    const wl_output* output) const {
  const Output* found = nullptr;
  if (output == nullptr) {
    // With one output, a surface that names none can go nowhere else; with two, the compositor
    // could choose either, so no size is given.
    if (outputs_.size() == 1) {
      found = outputs_.front().get();
    }
  } else {
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [output](const auto& known) { return known->output == output; });
    if (it != outputs_.end()) {
      found = it->get();
    }
  }
  // Both sides have to be positive: a record starts at 0 by 0 and stays there until xdg-output
  // reports its size.
  if (found == nullptr || found->width <= 0 || found->height <= 0) {
    return std::nullopt;
  }
  return Size{found->width, found->height};
}

// The corner has to match exactly; a point inside an output finds nothing. With outputs at (0, 0)
// and (1920, 0), asking for (1920, 0) gives the second and (100, 100) gives null.
wl_output* WaylandConnection::OutputAt(int left, int top) const {
  for (const std::unique_ptr<Output>& output : outputs_) {
    if (output->left == left && output->top == top) {
      return output->output;
    }
  }
  return nullptr;
}

// The mask is the seat's whole present state and comes again whenever a device is added or
// removed, so each half compares it with what is held and acts just on a change.
void WaylandConnection::OnSeatCapabilities(std::uint32_t capabilities) {
  const bool has_pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (has_pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!has_pointer && pointer_ != nullptr) {
    wl_pointer_release(pointer_);
    pointer_ = nullptr;
    // No leave event follows for a released pointer, so the surface under it is forgotten here.
    pointer_surface_ = nullptr;
  }
  const bool has_keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (has_keyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
    // The focus of a new keyboard is sent before the answer to a round trip asked after it.
    keyboard_settled_ = false;
    keyboard_sync_ = wl_display_sync(display_);
    wl_callback_add_listener(keyboard_sync_, &kKeyboardSyncListener, this);
  } else if (!has_keyboard && keyboard_ != nullptr) {
    // A round trip still under way is dropped with the keyboard it was asked for; its late answer
    // would otherwise mark the next keyboard as settled too early.
    if (keyboard_sync_ != nullptr) {
      wl_callback_destroy(keyboard_sync_);
      keyboard_sync_ = nullptr;
    }
    wl_keyboard_release(keyboard_);
    keyboard_ = nullptr;
    keyboard_settled_ = false;
    // The surfaces lose the keyboard with it; the compositor sends no leave for it.
    for (const auto& [surface, input] : inputs_) {
      input->OnKeyboardFocus(false);
    }
  }
}

// Keeps the address of `input`, which has to stay valid until RemoveSurface is called for the
// surface. Adding the same surface again replaces its input.
void WaylandConnection::AddSurface(wl_surface* surface, WaylandSurfaceInput& input) {
  inputs_[surface] = &input;
}

// Call before `surface` is destroyed. Clearing the focus pointers too keeps later events from
// being looked up under a dead address, which a new surface could be given again.
void WaylandConnection::RemoveSurface(wl_surface* surface) {
  inputs_.erase(surface);
  cursors_.erase(surface);
  if (pointer_surface_ == surface) {
    pointer_surface_ = nullptr;
  }
  if (keyboard_surface_ == surface) {
    keyboard_surface_ = nullptr;
  }
}

// Null for a surface that was not added or has been removed, and for a null surface, which
// libwayland passes when an event names one the program has destroyed.
WaylandSurfaceInput* WaylandConnection::InputOf(wl_surface* surface) const {
  const auto it = inputs_.find(surface);
  return it != inputs_.end() ? it->second : nullptr;
}

// Stores the pointer, not the text, so `name` has to outlive the surface's entry, as a string
// literal does. Away from the pointer the name is just remembered, and OnPointerEnter shows it.
void WaylandConnection::SetCursor(wl_surface* surface, const char* name) {
  cursors_[surface] = name;
  if (pointer_surface_ == surface) {
    ShowCursor(name);
  }
}

void WaylandConnection::ShowCursor(const char* name) {
  if (pointer_ == nullptr) {
    return;
  }
  wl_cursor* cursor =
      cursor_theme_ != nullptr ? wl_cursor_theme_get_cursor(cursor_theme_, name) : nullptr;
  // A name the theme lacks falls back to the plain arrow.
  if (cursor == nullptr && cursor_theme_ != nullptr) {
    cursor = wl_cursor_theme_get_cursor(cursor_theme_, "left_ptr");
  }
  if (cursor == nullptr || cursor->image_count == 0 || cursor_surface_ == nullptr) {
    return;  // the compositor keeps the image it shows
  }
  // The first image stands for the whole cursor, so an animated one shows still. The buffer
  // belongs to the theme and is not destroyed here.
  wl_cursor_image* image = cursor->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  // The compositor honours the request just with the serial of the latest enter event, hence
  // pointer_serial_. The hotspot is the pixel of the image that lies at the pointer's position.
  wl_pointer_set_cursor(pointer_, pointer_serial_, cursor_surface_,
                        static_cast<std::int32_t>(image->hotspot_x),
                        static_cast<std::int32_t>(image->hotspot_y));
  wl_surface_attach(cursor_surface_, buffer, 0, 0);
  wl_surface_damage(cursor_surface_, 0, 0, static_cast<std::int32_t>(image->width),
                    static_cast<std::int32_t>(image->height));
  // The attached buffer and the damage are pending state that takes effect with this commit.
  wl_surface_commit(cursor_surface_);
}

void WaylandConnection::OnPointerEnter(std::uint32_t serial,
                                       wl_surface* surface,
                                       wl_fixed_t x,
                                       wl_fixed_t y) {
  // Stored before ShowCursor, which sends it. The image has to be set on every enter, because the
  // protocol leaves it undefined until the client does so.
  pointer_serial_ = serial;
  pointer_surface_ = surface;
  const auto cursor = cursors_.find(surface);
  ShowCursor(cursor != cursors_.end() ? cursor->second : "left_ptr");
  if (WaylandSurfaceInput* input = InputOf(surface)) {
    // Wayland's fixed-point numbers have 8 fractional bits: a raw 2688 is 2688 / 256 = 10.5
    // surface pixels.
    input->OnPointerEnter(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
}

void WaylandConnection::OnPointerLeave(wl_surface* surface) {
  // A leave for another surface must not clear the present focus, but the surface it names is
  // still told.
  if (pointer_surface_ == surface) {
    pointer_surface_ = nullptr;
  }
  if (WaylandSurfaceInput* input = InputOf(surface)) {
    input->OnPointerLeave();
  }
}

void WaylandConnection::OnPointerMotion(wl_fixed_t x, wl_fixed_t y) {
  if (WaylandSurfaceInput* input = InputOf(pointer_surface_)) {
    input->OnPointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
}

void WaylandConnection::OnPointerButton(std::uint32_t time,
                                        std::uint32_t button,
                                        std::uint32_t state) {
  // The event names no surface; it belongs to the one last entered. After a leave or a removal
  // this is null and the button is dropped.
  if (WaylandSurfaceInput* input = InputOf(pointer_surface_)) {
    input->OnPointerButton(button, state == WL_POINTER_BUTTON_STATE_PRESSED, time);
  }
}

void WaylandConnection::OnKeyboardEnter(wl_surface* surface) {
  keyboard_surface_ = surface;
  if (WaylandSurfaceInput* input = InputOf(surface)) {
    input->OnKeyboardFocus(true);
  }
}

void WaylandConnection::OnKeyboardSettled() {
  // A callback fires once, and its proxy is the client's to destroy; the null keeps the destructor
  // and OnSeatCapabilities from destroying it again.
  wl_callback_destroy(keyboard_sync_);
  keyboard_sync_ = nullptr;
  keyboard_settled_ = true;
}

void WaylandConnection::OnKeyboardLeave(wl_surface* surface) {
  if (surface == keyboard_surface_) {
    keyboard_surface_ = nullptr;
  }
  if (WaylandSurfaceInput* input = InputOf(surface)) {
    input->OnKeyboardFocus(false);
  }
}

void WaylandConnection::OnKey(std::uint32_t key, std::uint32_t state) {
  // Goes to the surface the keyboard last entered, as a raw input code: Esc arrives as 1 whatever
  // the layout.
  if (WaylandSurfaceInput* input = InputOf(keyboard_surface_)) {
    input->OnKey(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
  }
}

// The result tells GLib whether to dispatch at once. True means events are queued already and
// skips the check; false lets the loop poll the socket.
bool WaylandConnection::PrepareRead() {
  // libwayland's reading protocol: announce the read before the loop polls, unless events
  // are queued already, which are dispatched first.
  if (!alive_ || reading_) {
    return false;
  }
  if (wl_display_prepare_read(display_) != 0) {
    return true;
  }
  reading_ = true;
  // Requests queued so far have to leave before the loop sleeps, or the compositor would not see
  // them and its answer would not come to wake it.
  wl_display_flush(display_);
  return false;
}

// Ends the read that PrepareRead announced, by reading or cancelling, and clears reading_ either
// way so that the next pass can announce a new one.
bool WaylandConnection::CheckRead(bool readable) {
  if (!reading_) {
    return false;
  }
  reading_ = false;
  if (!readable) {
    wl_display_cancel_read(display_);
    return false;
  }
  if (wl_display_read_events(display_) != 0) {
    alive_ = false;
  }
  // True after a failed read as well: Dispatch then runs, finds alive_ false and has the source
  // removed.
  return true;
}

// Runs the listeners for the events read, then sends the requests they made. The result decides
// whether the source stays in the loop.
bool WaylandConnection::Dispatch() {
  if (alive_ && wl_display_dispatch_pending(display_) < 0) {
    alive_ = false;
  }
  if (alive_) {
    wl_display_flush(display_);
  }
  // A compositor that went away sends nothing more; the surfaces stay as they are.
  return alive_;
}

}  // namespace kt::gtk
