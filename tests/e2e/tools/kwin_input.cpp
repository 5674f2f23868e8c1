// Types and clicks on KWin through its fake-input interface, as the seat's own keyboard and
// pointer would: each argument is a word of lower-case letters and digits, typed and followed
// by Return, one of the named keys ":esc", ":return", ":alt-tab", or ":click=X,Y", a left
// click at that spot of the output; PAUSE_MS after each. KWin must let the tool in
// (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 in its environment).
// Usage: kt_kwin_input PAUSE_MS WORD|:KEY|:click=X,Y [...]

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "fake-input-client-protocol.h"

namespace {

org_kde_kwin_fake_input* fake_input = nullptr;

void OnGlobal(void*,
              wl_registry* registry,
              std::uint32_t name,
              const char* interface,
              std::uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    fake_input = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

// Evdev codes of the US layout's letters and digits, which KWin's default keymap is.
std::uint32_t CodeOf(char c) {
  static constexpr std::uint32_t kLetters[26] = {
      KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
      KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
  static constexpr std::uint32_t kDigits[10] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                                KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
  if (c >= 'a' && c <= 'z') {
    return kLetters[c - 'a'];
  }
  if (c >= '0' && c <= '9') {
    return kDigits[c - '0'];
  }
  return 0;
}

// One step: keys held together, or a click where `click` is set.
struct Step {
  std::vector<std::uint32_t> keys;
  bool click = false;
  double x = 0;
  double y = 0;
};

// One argument as the steps it is made of.
bool Chords(std::string_view word, std::vector<Step>& chords) {
  unsigned x = 0;
  unsigned y = 0;
  if (word.starts_with(":click=")) {
    if (std::sscanf(word.data() + 7, "%u,%u", &x, &y) != 2) {
      return false;
    }
    chords.push_back({{}, true, static_cast<double>(x), static_cast<double>(y)});
  } else if (word == ":esc") {
    chords.push_back({{KEY_ESC}});
  } else if (word == ":return") {
    chords.push_back({{KEY_ENTER}});
  } else if (word == ":alt-tab") {
    chords.push_back({{KEY_LEFTALT, KEY_TAB}});
  } else {
    for (char c : word) {
      const std::uint32_t code = CodeOf(c);
      if (code == 0) {
        return false;
      }
      chords.push_back({{code}});
    }
    chords.push_back({{KEY_ENTER}});
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: kt_kwin_input PAUSE_MS WORD|:KEY|:click=X,Y [...]\n", stderr);
    return 2;
  }
  const int pause_ms = std::atoi(argv[1]);
  std::vector<Step> chords;
  for (int i = 2; i < argc; ++i) {
    if (!Chords(argv[i], chords)) {
      std::fprintf(stderr, "kt_kwin_input: cannot type %s\n", argv[i]);
      return 2;
    }
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("kt_kwin_input: no Wayland display\n", stderr);
    return 1;
  }
  const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, nullptr);
  wl_display_roundtrip(display);
  if (fake_input == nullptr) {
    std::fputs("kt_kwin_input: the compositor offers no fake input (version 4)\n", stderr);
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fake_input, "kt_kwin_input", "end-to-end tests");
  wl_display_roundtrip(display);
  for (const Step& step : chords) {
    if (step.click) {
      org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(step.x),
                                                      wl_fixed_from_double(step.y));
      // A hand rests a moment before it presses, and KWin moves the pointer's focus first.
      wl_display_roundtrip(display);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      org_kde_kwin_fake_input_button(fake_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
      wl_display_roundtrip(display);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      org_kde_kwin_fake_input_button(fake_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    }
    for (std::uint32_t key : step.keys) {
      org_kde_kwin_fake_input_keyboard_key(fake_input, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    }
    for (auto key = step.keys.rbegin(); key != step.keys.rend(); ++key) {
      org_kde_kwin_fake_input_keyboard_key(fake_input, *key, WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
  org_kde_kwin_fake_input_destroy(fake_input);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
