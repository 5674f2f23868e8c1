/*
 * Checks how X11 keysyms and keycodes become the key records of a Windows low-level keyboard hook.
 * The plain keysym mapping is tested by itself first. The translator is then filled from a small
 * keycode table through Rebuild and fed presses and releases in order, because it remembers
 * between calls which Alt keys are down.
 */
#include "platform/linux/x11/raw_key_translator.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <map>

namespace kt::gtk {
namespace {

TEST(VirtualKeyOfKeysym, GivesTheCodesAWindowsHookWouldSee) {
  // Both letter cases give the capital's code, so XK_a (0x61) becomes 0x41. The main "=" and "+"
  // share 0xBB while the keypad's plus has its own 0x6B, and a keysym without a key gives 0.
  const std::pair<unsigned long, std::uint32_t> cases[] = {
      {XK_KP_Add, 0x6B},    {XK_equal, 0xBB},       {XK_plus, 0xBB},
      {XK_a, 0x41},         {XK_Z, 0x5A},           {XK_0, 0x30},
      {XK_9, 0x39},         {XK_KP_0, 0x60},        {XK_KP_9, 0x69},
      {XK_F1, 0x70},        {XK_F12, 0x7B},         {XK_Tab, 0x09},
      {XK_Return, 0x0D},    {XK_Escape, 0x1B},      {XK_space, 0x20},
      {XK_Shift_L, 0xA0},   {XK_Shift_R, 0xA1},     {XK_Control_L, 0xA2},
      {XK_Control_R, 0xA3}, {XK_Alt_L, 0xA4},       {XK_Alt_R, 0xA5},
      {XK_minus, 0xBD},     {XK_KP_Subtract, 0x6D}, {XK_Left, 0x25},
      {XK_Delete, 0x2E},    {XK_VoidSymbol, 0},     {0, 0},
  };
  for (const auto& [keysym, vk] : cases) {
    EXPECT_EQ(VirtualKeyOfKeysym(keysym), vk) << std::hex << keysym;
  }
}

// A US layout's few keys: keycodes as Xvfb numbers them.
constexpr unsigned int kAltL = 64;
constexpr unsigned int kAltR = 108;
constexpr unsigned int kEqual = 21;
constexpr unsigned int kKpAdd = 86;
constexpr unsigned int kA = 38;

// The callback refers to the local layout, so it must not be called after this function returns;
// Rebuild has to take what it needs at once.
RawKeyTranslator UsTranslator() {
  const std::map<unsigned int, unsigned long> layout = {
      {kAltL, XK_Alt_L}, {kAltR, XK_Alt_R}, {kEqual, XK_equal}, {kKpAdd, XK_KP_Add}, {kA, XK_a}};
  RawKeyTranslator translator;
  translator.Rebuild([&](unsigned int keycode) -> unsigned long {
    const auto found = layout.find(keycode);
    // Zero stands for no keysym, which maps to virtual key 0.
    return found == layout.end() ? 0 : found->second;
  });
  return translator;
}

TEST(RawKeyTranslator, CarriesAltFromItsOwnPressesAndReleases) {
  RawKeyTranslator t = UsTranslator();
  // In flags, 0x20 means Alt is down and 0x80 means a release. Alt's own press already carries
  // 0x20, and the release of the last Alt no longer does. Releasing the right Alt while the left
  // is held gives 0x80 + 0x20 = 0xA0.
  struct Step {
    unsigned int keycode;
    bool release;
    std::uint32_t vk;
    std::uint32_t flags;
  };
  // As xdotool keydown alt key KP_Add keyup alt delivers it, then "=" with the right Alt,
  // then both Alt keys overlapping.
  const Step steps[] = {
      {kA, false, 0x41, 0},        {kA, true, 0x41, 0x80},     {kAltL, false, 0xA4, 0x20},
      {kKpAdd, false, 0x6B, 0x20}, {kKpAdd, true, 0x6B, 0xA0}, {kAltL, true, 0xA4, 0x80},
      {kEqual, true, 0xBB, 0x80},  {kAltR, false, 0xA5, 0x20}, {kEqual, false, 0xBB, 0x20},
      {kEqual, true, 0xBB, 0xA0},  {kAltL, false, 0xA4, 0x20}, {kAltR, true, 0xA5, 0xA0},
      {kA, false, 0x41, 0x20},     {kAltL, true, 0xA4, 0x80},  {kA, true, 0x41, 0x80},
  };
  std::uint32_t time = 1000;
  // One translator runs through all the steps, so their order matters: each expected flag depends
  // on the Alt events before it.
  for (const Step& s : steps) {
    const KeyEventRecord record = t.Translate(s.keycode, s.release, ++time);
    EXPECT_EQ(record.vk_code, s.vk) << s.keycode;
    EXPECT_EQ(record.flags, s.flags) << s.keycode << (s.release ? " up" : " down");
    EXPECT_EQ(record.scan_code, s.keycode);
    EXPECT_EQ(record.time, time);
  }
}

TEST(RawKeyTranslator, UnknownAndOutOfRangeKeycodesGiveNoCode) {
  RawKeyTranslator t = UsTranslator();
  // Keycode 200 is valid in X but absent from the layout; 3 lies below X's lowest keycode, 8, and
  // 100000 above its highest, 255.
  EXPECT_EQ(t.Translate(200, false, 0).vk_code, 0u);
  EXPECT_EQ(t.Translate(3, false, 0).vk_code, 0u);
  EXPECT_EQ(t.Translate(100000, true, 0).vk_code, 0u);
}

}  // namespace
}  // namespace kt::gtk
