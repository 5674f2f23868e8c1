#include "platform/linux/settings_file/registry_names.h"

#include <glib.h>

namespace kt::gtk {

std::string FoldName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
    for (char c : name) {
      folded += g_ascii_toupper(c);
    }
    return folded;
  }
  const char* end = name.data() + name.size();
  for (const char* p = name.data(); p < end; p = g_utf8_next_char(p)) {
    gunichar upper = g_unichar_toupper(g_utf8_get_char(p));
    char bytes[6];
    folded.append(bytes, static_cast<size_t>(g_unichar_to_utf8(upper, bytes)));
  }
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  return FoldName(a) == FoldName(b);
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    if (end > start) {
      parts.emplace_back(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return parts;
}

std::string JoinKeyPath(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) {
    if (!path.empty()) {
      path += '\\';
    }
    path += part;
  }
  return path;
}

namespace {

// Bytes 0x80 to 0xFF that are no part of a UTF-8 character stand in UTF-16 as the lone low
// surrogates U+DC80 to U+DCFF (the scheme Python calls "surrogateescape").
constexpr uint32_t kEscapedByteBase = 0xDC00;

}  // namespace

std::string Utf8ToUtf16Le(std::string_view utf8) {
  std::string bytes;
  const char* end = utf8.data() + utf8.size();
  auto put = [&bytes](uint32_t unit) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  };
  for (const char* p = utf8.data(); p < end;) {
    // Zero bytes are characters of their own here; g_utf8_get_char_validated would end there.
    if (*p == '\0') {
      put(0);
      ++p;
      continue;
    }
    gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      // A byte that starts no character (a path from a folder whose name is not UTF-8) is
      // kept as a lone low surrogate, which no UTF-8 text gives, so that it reads back as
      // the same byte. Every such byte is 0x80 or above: ASCII always decodes.
      c = kEscapedByteBase + static_cast<uint8_t>(*p);
      ++p;
    } else {
      p = g_utf8_next_char(p);
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return bytes;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
  if (bytes.size() % 2 != 0) {
    return std::nullopt;
  }
  std::string text;
  auto unit_at = [&bytes](size_t i) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8);
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t c = unit_at(i);
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 2 >= bytes.size()) {
        return std::nullopt;
      }
      uint32_t low = unit_at(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) {
        return std::nullopt;
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= kEscapedByteBase + 0x80 && c <= kEscapedByteBase + 0xFF) {
      text += static_cast<char>(c - kEscapedByteBase);
      continue;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return std::nullopt;
    }
    char utf8[6];
    text.append(utf8, static_cast<size_t>(g_unichar_to_utf8(c, utf8)));
  }
  return text;
}

}  // namespace kt::gtk
