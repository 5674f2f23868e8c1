// Types on KWin through its fake-input interface, as the seat's own keyboard would: each
// argument is a word of lower-case letters and digits, typed and followed by Return, or one of
// the named keys ":esc", ":return", ":alt-tab". KWin must let the tool in
// (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 in its environment).
// Usage: kt_kwin_keys PAUSE_MS WORD|:KEY [WORD|:KEY ...]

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

// One argument as the chords it is made of, each a list of keys held together.
bool Chords(std::string_view word, std::vector<std::vector<std::uint32_t>>& chords) {
  if (word == ":esc") {
    chords.push_back({KEY_ESC});
  } else if (word == ":return") {
    chords.push_back({KEY_ENTER});
  } else if (word == ":alt-tab") {
    chords.push_back({KEY_LEFTALT, KEY_TAB});
  } else {
    for (char c : word) {
      const std::uint32_t code = CodeOf(c);
      if (code == 0) {
        return false;
      }
      chords.push_back({code});
    }
    chords.push_back({KEY_ENTER});
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: kt_kwin_keys PAUSE_MS WORD|:KEY [WORD|:KEY ...]\n", stderr);
    return 2;
  }
  const int pause_ms = std::atoi(argv[1]);
  std::vector<std::vector<std::uint32_t>> chords;
  for (int i = 2; i < argc; ++i) {
    if (!Chords(argv[i], chords)) {
      std::fprintf(stderr, "kt_kwin_keys: cannot type %s\n", argv[i]);
      return 2;
    }
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("kt_kwin_keys: no Wayland display\n", stderr);
    return 1;
  }
  const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, nullptr);
  wl_display_roundtrip(display);
  if (fake_input == nullptr) {
    std::fputs("kt_kwin_keys: the compositor offers no fake input (version 4)\n", stderr);
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fake_input, "kt_kwin_keys", "end-to-end tests");
  wl_display_roundtrip(display);
  for (const auto& chord : chords) {
    for (std::uint32_t key : chord) {
      org_kde_kwin_fake_input_keyboard_key(fake_input, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    }
    for (auto key = chord.rbegin(); key != chord.rend(); ++key) {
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
