#include "core/shown_argument.h"

#include <cstdint>

namespace kt {

namespace {

// The length of the UTF-8 sequence that starts at `at` and its code point, or 0 when the bytes
// there are no well-formed sequence (overlong forms and surrogates included).
std::size_t SequenceAt(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07u;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) {
      return 0;
    }
    code_point = (code_point << 6) | (byte(i) & 0x3Fu);
  }
  if (code_point < lowest || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return 0;
  }
  return length;
}

// C0 and C1 controls and DEL: the characters a terminal may take for commands.
bool IsControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xFu];
}

}  // namespace

std::string ShownArgument(std::string_view argument) {
  std::string shown;
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < argument.size()) {
    if (characters == kLongestShownArgument) {
      shown += "...";
      break;
    }
    char32_t code_point = 0;
    const std::size_t length = SequenceAt(argument, at, code_point);
    if (length == 0) {
      AppendHexByte(shown, static_cast<std::uint8_t>(argument[at]));
      ++at;
    } else if (IsControl(code_point)) {
      for (std::size_t i = 0; i < length; ++i) {
        AppendHexByte(shown, static_cast<std::uint8_t>(argument[at + i]));
      }
      at += length;
    } else {
      if (code_point == '\\' || code_point == '\'') {
        shown += '\\';
      }
      shown.append(argument.substr(at, length));
      at += length;
    }
    ++characters;
  }
  return shown;
}

}  // namespace kt
