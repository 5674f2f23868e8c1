#include <cstdint>
#include <string>
#include <vector>

#include "core/keyboard_hook.h"
#include "core/mdl_sovane.h"
#include "core/program_settings.h"

namespace kt {

namespace {

constexpr std::string_view kDefaultWakeCode = kWakeCode.missing;

// The text's characters (UTF-8 sequences), so that a code typed with other characters keeps
// its positions.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

void mdlSovane::AppEnter() {
  try {
    if (keyboard_hook_ != nullptr) {
      keyboard_hook_->InstallKeyboardHook();
    }

    // Nothing read is written back: a value out of range stays stored as it is.
    BusyTicks = ReadSetting(settings_, kBusyExpired) * kTicksPerSecond;
    RestTicks = ReadSetting(settings_, kRestExpired) * kTicksPerSecond;

    // Digit 0 from the first character, digits 1 and 2 from the last two: a longer text still
    // yields a code, a numeral outside 0..2 gives the default's digit, anything else 0.
    const std::string code_text = ReadSetting(settings_, kWakeCode);
    std::vector<std::string_view> characters = Characters(code_text);
    if (characters.size() < 3) {
      characters = Characters(kDefaultWakeCode);
    }
    const std::size_t positions[3] = {0, characters.size() - 2, characters.size() - 1};
    WakeCodeText.clear();
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string_view character = characters[positions[i]];
      std::int32_t digit = 0;
      if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
        digit = character[0] - '0';
        if (digit > 2) {
          digit = kDefaultWakeCode[i] - '0';
        }
      }
      StoredCode[i] = digit;
      WakeCodeText += static_cast<char>('0' + digit);
    }

    UpdateProgressStep();

    DelayMinutes = ReadSetting(settings_, kDelayMinute);
    NaturalBreaks = ReadSetting(settings_, kNaturalBreaks) != 0;
    NoticeTicks = ReadSetting(settings_, kRestNotice) * kTicksPerSecond;

    tmrNap_.SetEnabled(true);
  } catch (const std::exception& failure) {
    ShowFailure("AppEnter", failure);
  }
}

}  // namespace kt
