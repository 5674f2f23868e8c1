// Clicks on a Wayland compositor through a virtual pointer, as a user's mouse would: for each
// "X,Y" argument it moves to that spot of the output, presses and releases the left button,
// and waits the pause, so that clicks on one spot do not make a double click.
// Usage: kt_virtual_pointer WIDTH HEIGHT PAUSE_MS X,Y [X,Y ...]

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void OnGlobal(void* data,
              wl_registry* registry,
              std::uint32_t name,
              const char* interface,
              std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

std::uint32_t Now(std::chrono::steady_clock::time_point start) {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("usage: kt_virtual_pointer WIDTH HEIGHT PAUSE_MS X,Y [X,Y ...]\n", stderr);
    return 2;
  }
  const auto width = static_cast<std::uint32_t>(std::atoi(argv[1]));
  const auto height = static_cast<std::uint32_t>(std::atoi(argv[2]));
  const int pause_ms = std::atoi(argv[3]);
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("kt_virtual_pointer: no Wayland display\n", stderr);
    return 1;
  }
  Globals globals;
  const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr) {
    std::fputs("kt_virtual_pointer: the compositor has no virtual pointers\n", stderr);
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
  wl_display_roundtrip(display);
  // The seat has a pointer from now on; its clients bind theirs in the meantime.
  std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 4; i < argc; ++i) {
    unsigned x = 0;
    unsigned y = 0;
    if (std::sscanf(argv[i], "%u,%u", &x, &y) != 2) {
      std::fprintf(stderr, "kt_virtual_pointer: not a spot: %s\n", argv[i]);
      return 2;
    }
    zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(start), x, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, Now(start), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, Now(start), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
