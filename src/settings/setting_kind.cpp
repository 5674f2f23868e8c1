/*
 * Converts settings between the values callers use and the bytes or text that are stored, and
 * recognises the letters and abbreviations that address them. The functions share no state. A
 * number for the registry passes through RoundToSettingNumber before EncodeSettingNumber, which
 * takes only the 16-bit result. Input that does not fit is reported through the return value:
 * kOther, kUnrecognised, nullopt or false.
 */
#include "settings/setting_kind.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kt {

namespace {

// Works on ASCII letters only and ignores the locale, so bytes of 0x80 and above compare exactly
// as they stand.
char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) {
      return false;
    }
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

SettingKind ParseSettingKind(std::string_view kind) {
  if (EqualsIgnoringCase(kind, "S")) {
    return SettingKind::kText;
  }
  if (EqualsIgnoringCase(kind, "D")) {
    return SettingKind::kNumber;
  }
  if (EqualsIgnoringCase(kind, "B")) {
    return SettingKind::kBoolean;
  }
  return SettingKind::kOther;
}

RootKey RootFromAbbreviation(std::string_view root) {
  // The order is the one the store has always compared in; it matters only in that the
  // first match wins.
  struct Abbreviation {
    std::string_view text;
    RootKey key;
  };
  static constexpr std::array<Abbreviation, 6> kAbbreviations = {{
      {"HKCU", RootKey::kCurrentUser},
      {"HKLM", RootKey::kLocalMachine},
      {"HKU", RootKey::kUsers},
      {"HKDD", RootKey::kDynData},
      {"HKCC", RootKey::kCurrentConfig},
      {"HKCR", RootKey::kClassesRoot},
  }};
  for (const Abbreviation& abbreviation : kAbbreviations) {
    if (EqualsIgnoringCase(root, abbreviation.text)) {
      return abbreviation.key;
    }
  }
  return RootKey::kUnrecognised;
}

std::optional<int16_t> RoundToSettingNumber(double value) {
  if (!std::isfinite(value)) {
    return std::nullopt;
  }
  // Halves go to the even neighbour; written out rather than left to the floating-point
  // environment's rounding mode.
  double floor = std::floor(value);
  // Because floor rounds downwards, the fraction is never negative, and one test serves both
  // signs: 2.5 stays at 2, 3.5 becomes 4, and -2.5 has floor -3, which is odd, so it becomes -2.
  double fraction = value - floor;
  double rounded = floor;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
    rounded = floor + 1.0;
  }
  // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768 and
  // is refused. The cast below would be undefined for a value out of range.
  if (rounded < -32768.0 || rounded > 32767.0) {
    return std::nullopt;
  }
  return static_cast<int16_t>(rounded);
}

std::string EncodeSettingNumber(int16_t value) {
  // Widening while still signed copies the sign bit upwards: -2 becomes FFFFFFFE and is stored as
  // FE FF FF FF.
  auto bits = static_cast<uint32_t>(static_cast<int32_t>(value));
  std::string bytes(4, '\0');
  for (size_t i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
  }
  return bytes;
}

std::string EncodeSettingBoolean(bool value) {
  return value ? std::string("\xFF\xFF", 2) : std::string(2, '\0');
}

// Missing high bytes count as zero and the sign is not extended, so FF FF reads as 65535, not -1;
// no bytes at all read as 0.
int32_t DecodeLittleEndian(std::span<const uint8_t> bytes) {
  uint32_t bits = 0;
  for (size_t i = 0; i < bytes.size() && i < 4; ++i) {
    bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  }
  return static_cast<int32_t>(bits);
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<uint8_t>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;
    }
    // Must come before the loop below, which would otherwise read past the end when the text stops
    // inside a sequence.
    if (i + length > text.size()) {
      return false;
    }
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    // Indexed by sequence length: the smallest code that needs that many bytes. C0 80 decodes to
    // 0, below 0x80, and is refused as overlong.
    static constexpr std::array<uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string NumberText(double value) {
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc()) {
    return {};
  }
  return std::string(buffer.data(), end);
}

std::optional<double> ParseNumberText(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars accepts a leading minus but no plus, so the plus is removed here.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing the end refuses trailing characters, as in "12x"; the error code covers numbers out
  // of range, such as "1e999".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace kt
