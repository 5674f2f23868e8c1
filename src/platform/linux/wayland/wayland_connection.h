#pragma once

#include <glib.h>
#include <wayland-client.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct ext_idle_notifier_v1;
struct org_kde_kwin_idle;
struct zwlr_layer_shell_v1;
struct zwp_keyboard_shortcuts_inhibit_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct wl_cursor_theme;

namespace kt::gtk {

// What a surface of the program hears from the seat while the pointer or the keyboard is on
// it. Positions are surface pixels; times are the compositor's milliseconds.
class WaylandSurfaceInput {
 public:
  virtual ~WaylandSurfaceInput() = default;
  virtual void OnPointerEnter(double x, double y) = 0;
  virtual void OnPointerMotion(double x, double y) = 0;
  virtual void OnPointerLeave() = 0;
  // Linux input button codes (BTN_LEFT ...); `pressed` false for a release.
  virtual void OnPointerButton(std::uint32_t button, bool pressed, std::uint32_t time_ms) = 0;
  virtual void OnKeyboardFocus(bool focused) = 0;
  // A key pressed or released while the keyboard is on the surface: its Linux input code
  // (KEY_ESC ...), untranslated. A surface that wants no keys ignores them.
  virtual void OnKey(std::uint32_t /*key*/, bool /*pressed*/) {}
};

// The program's own connection to the Wayland compositor, for the rest screen's layer-shell
// surface, driven by the GLib main loop (read when the socket is readable, flushed before the
// loop sleeps). Implements: the globals the surface needs (compositor, shared memory, the
// layer shell, the seat, the shortcuts inhibitor where offered), the seat's pointer and
// keyboard handed to the surface they are on, and the cursor theme. Keys reach the surface as
// input codes, not translated through the keymap: the forms want only Esc, Return, Backspace
// and Tab of them, which sit on the same keys in every layout.
class WaylandConnection {
 public:
  // Null when there is no compositor to connect to or it offers no layer shell.
  static WaylandConnection* Open();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;
  ~WaylandConnection();

  wl_display* display() const { return display_; }
  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  zwlr_layer_shell_v1* layer_shell() const { return layer_shell_; }
  std::uint32_t layer_shell_version() const { return layer_shell_version_; }
  wl_seat* seat() const { return seat_; }
  zwp_keyboard_shortcuts_inhibit_manager_v1* shortcuts_inhibitor() const {
    return shortcuts_inhibitor_;
  }
  // Idle notices where offered: the standard one, and KDE's older one (sway 1.7, KDE).
  ext_idle_notifier_v1* idle_notifier() const { return idle_notifier_; }
  org_kde_kwin_idle* kde_idle() const { return kde_idle_; }
  // False once the compositor has gone away.
  bool alive() const { return alive_; }
  // The seat has a keyboard and the compositor has answered a round trip since the program
  // asked for it, so a surface that has the keyboard's focus has been told. Without a
  // keyboard no surface is told of a focus, and a missing one says nothing.
  bool keyboard_settled() const { return keyboard_ != nullptr && keyboard_settled_; }
  // The output whose top-left corner in the compositor's layout is (left, top); null when
  // none is. XWayland lays its monitors out as the compositor lays out its outputs.
  wl_output* OutputAt(int left, int top) const;
  // The size of `output` in the compositor's layout (surface pixels), which a surface anchored
  // to its four edges is given; for null, that of the only output. No value when the
  // compositor has not said (no xdg-output) or null is ambiguous.
  struct Size {
    int width = 0;
    int height = 0;
  };
  std::optional<Size> OutputSize(const wl_output* output) const;

  void AddSurface(wl_surface* surface, WaylandSurfaceInput& input);
  void RemoveSurface(wl_surface* surface);
  // The pointer's image over `surface` while the pointer is on it: a cursor theme's name,
  // such as "left_ptr" or "hand2".
  void SetCursor(wl_surface* surface, const char* name);

  // For the listeners: the registry, the seat, its pointer and keyboard.
  void OnGlobal(wl_registry* registry,
                std::uint32_t name,
                const char* interface,
                std::uint32_t version);
  void OnSeatCapabilities(std::uint32_t capabilities);
  void OnPointerEnter(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void OnPointerLeave(wl_surface* surface);
  void OnPointerMotion(wl_fixed_t x, wl_fixed_t y);
  void OnPointerButton(std::uint32_t time, std::uint32_t button, std::uint32_t state);
  void OnKeyboardEnter(wl_surface* surface);
  void OnKeyboardLeave(wl_surface* surface);
  void OnKeyboardSettled();
  void OnKey(std::uint32_t key, std::uint32_t state);
  struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* xdg_output = nullptr;  // its place in the layout, where offered
    std::uint32_t name = 0;
    int left = 0;
    int top = 0;
    int width = 0;  // 0: not known
    int height = 0;
  };
  void OnGlobalRemove(std::uint32_t name);
  void WatchPlace(Output& output);

  // The main loop's source.
  bool PrepareRead();
  bool CheckRead(bool readable);
  bool Dispatch();

 private:
  explicit WaylandConnection(wl_display* display);
  WaylandSurfaceInput* InputOf(wl_surface* surface) const;
  void ShowCursor(const char* name);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  zwlr_layer_shell_v1* layer_shell_ = nullptr;
  std::uint32_t layer_shell_version_ = 0;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_callback* keyboard_sync_ = nullptr;
  bool keyboard_settled_ = false;
  zwp_keyboard_shortcuts_inhibit_manager_v1* shortcuts_inhibitor_ = nullptr;
  ext_idle_notifier_v1* idle_notifier_ = nullptr;
  org_kde_kwin_idle* kde_idle_ = nullptr;
  wl_cursor_theme* cursor_theme_ = nullptr;
  wl_surface* cursor_surface_ = nullptr;
  std::uint32_t pointer_serial_ = 0;
  wl_surface* pointer_surface_ = nullptr;
  wl_surface* keyboard_surface_ = nullptr;
  std::map<wl_surface*, const char*> cursors_;
  std::map<wl_surface*, WaylandSurfaceInput*> inputs_;
  std::vector<std::unique_ptr<Output>> outputs_;
  zxdg_output_manager_v1* xdg_outputs_ = nullptr;
  GSource* source_ = nullptr;
  bool reading_ = false;
  bool alive_ = true;
};

}  // namespace kt::gtk
