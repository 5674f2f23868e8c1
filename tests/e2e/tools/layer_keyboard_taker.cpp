// Takes the keyboard on a Wayland compositor as a launcher or a locker of another program
// would: a small surface of the overlay layer, in the output's top-left corner, that asks for
// every key (exclusive keyboard interactivity). Prints "mapped PID" once its first frame is
// shown (its own process id: it runs under another user's wrapper, whose id the case has),
// and runs until it is ended.
// Usage: kt_layer_keyboard_taker

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/linux/wayland/layer_shell_protocol.h"

namespace {

// Side of the square, used for both the surface size and the buffer, so the two agree. At 32 a row
// takes 32 * 4 = 128 bytes and the whole image 128 * 32 = 4096.
constexpr int kSize = 32;

// State the callbacks share with main, passed to them as listener data: OnGlobal fills the first
// three pointers, OnConfigure sets the flag main waits on.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  zwlr_layer_shell_v1* layer_shell = nullptr;
  zwlr_layer_surface_v1* layer = nullptr;
  bool configured = false;
};

// Binds by interface name. An interface the compositor doesn't announce leaves its pointer null,
// which main checks after the first roundtrip.
void OnGlobal(void* data,
              wl_registry* registry,
              std::uint32_t name,
              const char* interface,
              std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    globals->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
    globals->layer_shell = static_cast<zwlr_layer_shell_v1*>(
        wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
  }
}

// Empty but needed: libwayland aborts when an event arrives for a null listener entry.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

// The acknowledgement has to reach the compositor before the commit that attaches a buffer. The
// suggested width and height go unread, since the square keeps its own size. Later configures are
// acknowledged here too, from main's last loop.
void OnConfigure(void* data,
                 zwlr_layer_surface_v1* layer,
                 std::uint32_t serial,
                 std::uint32_t,
                 std::uint32_t) {
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  static_cast<Globals*>(data)->configured = true;
}

void OnClosed(void*, zwlr_layer_surface_v1*) {}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("kt_layer_keyboard_taker: no Wayland display\n", stderr);
    return 1;
  }
  Globals globals;
  const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &globals);
  // The announcements of existing globals arrive before the roundtrip's own reply, so a pointer
  // still null here means that interface was not offered.
  wl_display_roundtrip(display);
  if (globals.compositor == nullptr || globals.shm == nullptr || globals.layer_shell == nullptr) {
    std::fputs("kt_layer_keyboard_taker: the compositor has no layer shell\n", stderr);
    return 1;
  }
  wl_surface* surface = wl_compositor_create_surface(globals.compositor);
  // The null output leaves the choice of output to the compositor.
  globals.layer =
      zwlr_layer_shell_v1_get_layer_surface(globals.layer_shell, surface, nullptr,
                                            ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "kt-keyboard-taker");
  // libwayland keeps a pointer to this struct rather than a copy, so it must live as long as
  // events are dispatched.
  const zwlr_layer_surface_v1_listener layer_listener = {OnConfigure, OnClosed};
  zwlr_layer_surface_v1_add_listener(globals.layer, &layer_listener, &globals);
  zwlr_layer_surface_v1_set_anchor(
      globals.layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  zwlr_layer_surface_v1_set_size(globals.layer, kSize, kSize);
  // 1 asks for exclusive focus. Like the anchor and the size, it is pending until the surface is
  // committed.
  zwlr_layer_surface_v1_set_keyboard_interactivity(globals.layer, 1);
  // This first commit carries no buffer on purpose: it asks for the initial configure, and
  // attaching a buffer before that configure is a protocol error.
  wl_surface_commit(surface);
  // Each dispatch blocks until events come; a negative result means the connection failed, which
  // also ends the wait.
  while (!globals.configured && wl_display_dispatch(display) >= 0) {
  }
  // A green square: a surface is mapped with its first buffer.
  const int stride = kSize * 4;
  const int size = stride * kSize;
  const int fd = memfd_create("kt-keyboard-taker", MFD_CLOEXEC);
  // A new memfd is empty, so it must be grown to the full 4096 bytes before it is mapped and
  // written.
  if (fd < 0 || ftruncate(fd, size) != 0) {
    std::fputs("kt_layer_keyboard_taker: no shared memory\n", stderr);
    return 1;
  }
  // The mapping is shared so that the compositor, which gets the same descriptor through the pool,
  // sees the pixels.
  void* pixels =
      mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    std::fputs("kt_layer_keyboard_taker: no shared memory\n", stderr);
    return 1;
  }
  auto* pixel = static_cast<std::uint32_t*>(pixels);
  for (int i = 0; i < kSize * kSize; ++i) {
    pixel[i] = 0xff00ff00;
  }
  wl_shm_pool* pool = wl_shm_create_pool(globals.shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kSize, kSize, stride, WL_SHM_FORMAT_ARGB8888);
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, kSize, kSize);
  wl_surface_commit(surface);
  // Waits until the compositor has processed the commit, so the line below isn't printed ahead of
  // it.
  wl_display_roundtrip(display);
  std::printf("mapped %d\n", static_cast<int>(getpid()));
  // Without the flush the line could sit in the buffer of a piped stdout, as the process goes on
  // running.
  std::fflush(stdout);
  // Keeps the surface, and with it the keyboard request, alive until the connection fails or the
  // process is killed.
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
