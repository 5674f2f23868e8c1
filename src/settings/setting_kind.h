#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry_api.h"

namespace kt {

// The kind letter of a setting, either case: "S" text, "D" number, "B" Boolean. Any other
// letter is a kind that reads and writes nothing.
enum class SettingKind { kText, kNumber, kBoolean, kOther };

SettingKind ParseSettingKind(std::string_view kind);

// Resolves one of the six root abbreviations, in any letter case; kUnrecognised otherwise.
RootKey RootFromAbbreviation(std::string_view root);

// A "D" number as the registry holds it: rounded to the nearest whole number (halves to the
// even one), which must fit 16 bits signed; nullopt when it does not (or is not a number).
std::optional<int16_t> RoundToSettingNumber(double value);

// The 4 bytes of a "D" value: the 16-bit number sign-extended to 32 bits, little-endian.
std::string EncodeSettingNumber(int16_t value);
// The 2 bytes of a "B" value: FF FF for true, 00 00 for false.
std::string EncodeSettingBoolean(bool value);
// Reads up to 4 little-endian bytes as a 32-bit signed number.
int32_t DecodeLittleEndian(std::span<const uint8_t> bytes);

bool IsValidUtf8(std::string_view text);

// The text of a number as the store writes it for kind "S": the shortest form that reads
// back as the same number ("5400", "-1", "1.5").
std::string NumberText(double value);
// A whole text read as a number, allowing surrounding blanks; nullopt when it is not one.
std::optional<double> ParseNumberText(std::string_view text);

}  // namespace kt
