// The .reg text format is written and read by hand: neither GLib nor GIO knows it, and
// GKeyFile's rules (no quoted names, its own escapes, [ ] groups without paths) differ.

#include "platform/linux/settings_file/reg_text_format.h"

#include <glib.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/linux/settings_file/registry_names.h"
#include "platform/registry_api.h"

namespace kt::gtk {

namespace {

constexpr size_t kHexLineWidth = 76;

bool IsStringType(uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// A quoted name or text at the start of `rest` ("..." with \\ and \" escapes; names also
// carry \n and \r). Advances `rest` past the closing quote.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
  if (rest.empty() || rest.front() != '"') {
    return std::nullopt;
  }
  std::string out;
  for (size_t i = 1; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      if (i + 1 >= rest.size()) {
        return std::nullopt;
      }
      char next = rest[++i];
      switch (next) {
        case '\\':
        case '"':
          out += next;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        default:
          return std::nullopt;
      }
      continue;
    }
    out += c;
  }
  return std::nullopt;
}

std::optional<uint32_t> ParseHexNumber(std::string_view digits, size_t max_digits) {
  if (digits.empty() || digits.size() > max_digits) {
    return std::nullopt;
  }
  uint32_t value = 0;
  for (char c : digits) {
    int digit = g_ascii_xdigit_value(c);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

std::optional<std::string> ParseHexBytes(std::string_view text) {
  std::string bytes;
  text = TrimRight(TrimLeft(text));
  if (text.empty()) {
    return bytes;
  }
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string_view item = TrimRight(
        TrimLeft(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
    std::optional<uint32_t> byte = ParseHexNumber(item, 2);
    if (!byte) {
      return std::nullopt;
    }
    bytes += static_cast<char>(*byte);
    if (comma == std::string_view::npos) {
      break;
    }
    start = comma + 1;
  }
  return bytes;
}

// The data after "=": a quoted text, dword:, hex: or hex(n):.
std::optional<HiveValue> ParseData(std::string_view rest) {
  HiveValue value;
  if (!rest.empty() && rest.front() == '"') {
    std::optional<std::string> text = TakeQuoted(rest);
    if (!text || !TrimLeft(rest).empty()) {
      return std::nullopt;
    }
    value.type = kRegSz;
    value.data = *text + '\0';
    return value;
  }
  if (rest.starts_with("dword:")) {
    std::optional<uint32_t> number = ParseHexNumber(TrimRight(rest.substr(6)), 8);
    if (!number) {
      return std::nullopt;
    }
    value.type = kRegDword;
    for (int i = 0; i < 4; ++i) {
      value.data += static_cast<char>((*number >> (8 * i)) & 0xFF);
    }
    return value;
  }
  std::string_view bytes_text;
  if (rest.starts_with("hex:")) {
    value.type = kRegBinary;
    bytes_text = rest.substr(4);
  } else if (rest.starts_with("hex(")) {
    size_t close = rest.find("):");
    std::optional<uint32_t> type = close == std::string_view::npos
                                       ? std::nullopt
                                       : ParseHexNumber(rest.substr(4, close - 4), 8);
    if (!type) {
      return std::nullopt;
    }
    value.type = *type;
    bytes_text = rest.substr(close + 2);
  } else {
    return std::nullopt;
  }
  std::optional<std::string> bytes = ParseHexBytes(bytes_text);
  if (!bytes) {
    return std::nullopt;
  }
  if (IsStringType(value.type)) {
    std::optional<std::string> text = Utf16LeToUtf8(*bytes);
    if (!text) {
      return std::nullopt;
    }
    value.data = *text;
  } else {
    value.data = *bytes;
  }
  return value;
}

// "name"=data or @=data.
std::optional<HiveValue> ParseValueLine(std::string_view line) {
  std::string name;
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else {
    std::optional<std::string> quoted = TakeQuoted(line);
    if (!quoted) {
      return std::nullopt;
    }
    name = *quoted;
  }
  line = TrimLeft(line);
  if (line.empty() || line.front() != '=') {
    return std::nullopt;
  }
  std::optional<HiveValue> value = ParseData(TrimLeft(line.substr(1)));
  if (value) {
    value->name = std::move(name);
  }
  return value;
}

// A hex value's line that ends with "\" goes on in the next line; a quoted text that ends
// with an escaped backslash does not.
bool ContinuesOnNextLine(std::string_view line) {
  line = TrimRight(TrimLeft(line));
  if (line.empty() || line.back() != '\\') {
    return false;
  }
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else if (!TakeQuoted(line)) {
    return false;
  }
  line = TrimLeft(line);
  return line.starts_with("=") && TrimLeft(line.substr(1)).starts_with("hex");
}

bool EndsWithBackslash(std::string_view line) {
  line = TrimRight(line);
  return !line.empty() && line.back() == '\\';
}

// The text as UTF-8: a UTF-16LE file with its mark is converted, a UTF-8 mark dropped.
std::string AsUtf8(std::string_view text, bool& damaged) {
  if (text.starts_with("\xFF\xFE")) {
    std::optional<std::string> converted = Utf16LeToUtf8(text.substr(2));
    if (converted) {
      return *converted;
    }
    damaged = true;
    return {};
  }
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  return std::string(text);
}

std::string QuoteName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

// A text fits the quoted form when it is UTF-8 with one terminating zero and no line break.
bool FitsQuotedText(const HiveValue& value) {
  if (value.type != kRegSz || value.data.empty() || value.data.back() != '\0') {
    return false;
  }
  std::string_view text(value.data.data(), value.data.size() - 1);
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
         g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

void AppendHex(std::string& out, std::string_view prefix, std::string_view bytes) {
  out += prefix;
  size_t line_length = prefix.size();
  for (size_t i = 0; i < bytes.size(); ++i) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02x",
                  static_cast<unsigned>(static_cast<uint8_t>(bytes[i])));
    out += digits;
    line_length += 2;
    if (i + 1 < bytes.size()) {
      out += ',';
      ++line_length;
      if (line_length >= kHexLineWidth) {
        out += "\\\n  ";
        line_length = 2;
      }
    }
  }
  out += '\n';
}

void AppendValue(std::string& out, const HiveValue& value) {
  std::string head = value.name.empty() ? "@=" : QuoteName(value.name) + "=";
  if (FitsQuotedText(value)) {
    out += head;
    out += QuoteName(std::string_view(value.data.data(), value.data.size() - 1));
    out += '\n';
    return;
  }
  if (value.type == kRegDword && value.data.size() == 4) {
    uint32_t number = 0;
    for (size_t i = 0; i < 4; ++i) {
      number |= static_cast<uint32_t>(static_cast<uint8_t>(value.data[i])) << (8 * i);
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", number);
    out += head + digits + "\n";
    return;
  }
  if (value.type == kRegBinary) {
    AppendHex(out, head + "hex:", value.data);
    return;
  }
  char type[24];
  std::snprintf(type, sizeof type, "hex(%x):", value.type);
  AppendHex(out, head + type, IsStringType(value.type) ? Utf8ToUtf16Le(value.data) : value.data);
}

}  // namespace

ParsedHive ParseRegText(std::string_view raw, std::string_view root_name) {
  ParsedHive parsed;
  std::string text = AsUtf8(raw, parsed.damaged);
  if (!text.empty() && text.back() != '\n') {
    // A file we wrote always ends with a line end; one that does not was cut short.
    parsed.damaged = true;
  }
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }

  bool seen_header = false;
  // Valid until the next section adds keys.
  HiveKey* current = nullptr;
  bool in_section = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = std::move(lines[i]);
    // A hex value goes on over lines that end with "\". Whether the line starts a hex value
    // does not change as lines are joined on, so only its end is looked at again (looking at
    // the whole joined line each time would take time that grows with the square of its
    // length).
    if (ContinuesOnNextLine(line)) {
      while (EndsWithBackslash(line) && i + 1 < lines.size()) {
        line.pop_back();
        line += TrimLeft(lines[++i]);
      }
    }
    const bool utf8 = g_utf8_validate(line.data(), static_cast<gssize>(line.size()), nullptr);
    std::string_view view = TrimRight(TrimLeft(line));
    if (view.empty() || view.front() == ';') {
      continue;
    }
    // A value's text may hold bytes that are not UTF-8 (a path under a folder so named); it
    // is kept as it is, so that no write loses it. Headers, sections and names must decode.
    const bool value_line = view.front() == '"' || view.front() == '@';
    if (!utf8 && !value_line) {
      parsed.damaged = true;
      continue;
    }
    if (!seen_header) {
      seen_header = true;
      if (view == kRegHeader) {
        continue;
      }
      parsed.damaged = true;
    }
    if (view.front() == '[') {
      in_section = false;
      current = nullptr;
      if (view.back() != ']') {
        parsed.damaged = true;
        continue;
      }
      std::string_view inner = view.substr(1, view.size() - 2);
      std::string_view head = inner.substr(0, inner.find('\\'));
      if (!SameName(head, root_name)) {
        parsed.damaged = true;
        continue;
      }
      current = &parsed.hive.AddKey(inner.substr(head.size()));
      in_section = true;
      continue;
    }
    if (view.front() == '"' || view.front() == '@') {
      std::optional<HiveValue> value = ParseValueLine(view);
      if (!value || (!utf8 && !g_utf8_validate(value->name.data(),
                                               static_cast<gssize>(value->name.size()), nullptr))) {
        parsed.damaged = true;
        continue;
      }
      if (!in_section) {
        parsed.damaged = true;
        continue;
      }
      Hive::SetValue(*current, std::move(*value));
      continue;
    }
    parsed.damaged = true;
  }
  if (!seen_header && !text.empty()) {
    parsed.damaged = true;
  }
  return parsed;
}

std::string FormatRegText(const Hive& hive, std::string_view root_name) {
  std::string out(kRegHeader);
  out += "\n";
  for (const HiveKey& key : hive.keys()) {
    if (key.path.empty() && key.values.empty()) {
      continue;
    }
    out += "\n[";
    out += root_name;
    if (!key.path.empty()) {
      out += "\\" + key.path;
    }
    out += "]\n";
    for (const HiveValue& value : key.values) {
      AppendValue(out, value);
    }
  }
  return out;
}

}  // namespace kt::gtk
