// The raw key translator: any keyboard map and any stream of raw key events (key codes the
// server may send, 0 to 255 and beyond) give records without a fault, each key's code as its
// keysym's, and the Alt-down bit exactly while an Alt key is down.

#include "fuzz_input.h"
#include "platform/linux/x11/raw_key_translator.h"

namespace {

constexpr std::uint32_t kLeftAlt = 0xA4;
constexpr std::uint32_t kRightAlt = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first 256 bytes pick each key code's keysym from a few interesting ranges; the rest
  // are events, two bytes each: the key code's low byte and (release bit, high bits).
  const std::size_t map_bytes = std::min<std::size_t>(size, 256);
  auto keysym_of = [&](unsigned int keycode) -> unsigned long {
    const std::uint8_t pick = keycode < map_bytes ? data[keycode] : 0;
    static constexpr unsigned long kBases[] = {0x0, 0x61, 0x30, 0xFFB0, 0xFFBE, 0xFFE1, 0xFE03};
    return kBases[pick % 7] + (pick / 7u);
  };
  kt::gtk::RawKeyTranslator translator;
  translator.Rebuild(keysym_of);
  bool left_alt = false;
  bool right_alt = false;
  for (std::size_t i = map_bytes; i + 1 < size; i += 2) {
    const unsigned int keycode = data[i] | (static_cast<unsigned int>(data[i + 1] & 0x7F) << 8);
    const bool release = (data[i + 1] & 0x80) != 0;
    const kt::KeyEventRecord record =
        translator.Translate(keycode, release, static_cast<std::uint32_t>(i));
    const std::uint32_t expected =
        keycode >= 8 && keycode < 256 ? kt::gtk::VirtualKeyOfKeysym(keysym_of(keycode)) : 0;
    if (record.vk_code != expected) {
      kt::fuzz::Broken();
    }
    if (record.vk_code == kLeftAlt) {
      left_alt = !release;
    } else if (record.vk_code == kRightAlt) {
      right_alt = !release;
    }
    const bool alt_bit = (record.flags & kt::kKeyFlagAltDown) != 0;
    const bool release_bit = (record.flags & kt::kKeyFlagRelease) != 0;
    if (alt_bit != (left_alt || right_alt) || release_bit != release) {
      kt::fuzz::Broken();
    }
  }
  return 0;
}
