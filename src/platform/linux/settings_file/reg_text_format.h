#pragma once

#include <string>
#include <string_view>

#include "platform/linux/settings_file/hive.h"

namespace kt::gtk {

// The text of a .reg file ("Windows Registry Editor Version 5.00", [HKEY_...\path] sections,
// "name"="text", dword:, hex: and hex(n): values) for the keys of one root.
inline constexpr std::string_view kRegHeader = "Windows Registry Editor Version 5.00";

struct ParsedHive {
  Hive hive;
  // Something could not be read: no header, a line that is not UTF-8 outside a value's text,
  // malformed or of an unknown form, a section of another root, a file cut short. What could
  // be read is kept.
  bool damaged = false;
};

// `root_name` is the root as the file spells it, for example "HKEY_CURRENT_USER". A file in
// UTF-16 with its byte-order mark (as the system's editor exports) is read too.
ParsedHive ParseRegText(std::string_view text, std::string_view root_name);

// Writes UTF-8 text with "\n" line ends. Texts that the quoted form cannot hold (line
// breaks, zeros, bytes that are not UTF-8) go in hex(1) form, UTF-16LE as in exported files,
// each byte that is not UTF-8 as a lone surrogate that reads back as that byte.
std::string FormatRegText(const Hive& hive, std::string_view root_name);

}  // namespace kt::gtk
