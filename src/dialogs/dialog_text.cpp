/*
 * Builds and takes apart the NUL-separated text that file dialogs exchange. ConvertFilter produces
 * such a list, SplitAtNuls cuts it into pieces and FilterPair picks one pair from them, while
 * PadWithNuls and TrimAtNull turn a name into a fixed-size buffer and back. TranslateFilterNames
 * looks for "|", so it has to run before ConvertFilter replaces that separator.
 */
#include "dialogs/dialog_text.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/text_catalogue.h"

namespace kt {

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) {
      continue;  // A continuation byte adds nothing.
    }
    // A lead byte from 0xF0 up starts a four-byte sequence, which UTF-16 holds as a surrogate
    // pair. "所有" is six bytes but counts 2.
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

bool PadWithNuls(std::string_view text, std::size_t chars, std::string& out) {
  const std::size_t length = Utf16Length(text);
  if (length > chars) {
    return false;
  }
  out.assign(text);
  // Only the padding is counted in units: "所有" padded to 260 gets 258 NULs and is 264 bytes long.
  out.append(chars - length, '\0');
  return true;
}

std::string TrimAtNull(std::string_view buffer) {
  return std::string(buffer.substr(0, buffer.find('\0')));
}

std::string ConvertFilter(std::string_view filter) {
  std::string converted(filter);
  std::replace(converted.begin(), converted.end(), '|', '\0');
  std::replace(converted.begin(), converted.end(), ':', '\0');
  converted.append(2, '\0');
  return converted;
}

// The pieces are views into `list`, so its text must outlive them.
std::vector<std::string_view> SplitAtNuls(std::string_view list) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = std::min(list.find('\0', start), list.size());
    if (end == start) {
      break;
    }
    pieces.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string FilterPair(std::string_view filter, int n) {
  if (n < 1) {
    return "";
  }
  const std::vector<std::string_view> pieces = SplitAtNuls(filter);
  // Pair n starts at piece 2(n - 1): n = 2 needs pieces 2 and 3, hence at least four.
  const auto index = static_cast<std::size_t>(n - 1) * 2;
  if (index + 1 >= pieces.size()) {
    return "";
  }
  std::string pair(pieces[index]);
  pair.push_back('\0');
  pair.append(pieces[index + 1]);
  return pair;
}

std::string WithoutNuls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c != '\0') {
      out.push_back(c);
    }
  }
  return out;
}

namespace {

// The names the picture chooser's filter uses, marked here for the catalogues.
[[maybe_unused]] constexpr const char* kFilterNames[] = {
    TrMark("所有"), TrMark("JPEG图像"), TrMark("GIF图像"), TrMark("位图文件"), TrMark("PNG图像")};

}  // namespace

std::string TranslateFilterNames(std::string_view filter) {
  std::string out;
  std::size_t start = 0;
  bool description = true;
  // After the last piece `start` becomes size + 1, which ends the loop; "<=" still admits an empty
  // piece after a final "|".
  while (start <= filter.size()) {
    const std::size_t end = std::min(filter.find('|', start), filter.size());
    const std::string_view piece = filter.substr(start, end - start);
    if (description) {
      const std::size_t name_end = std::min(piece.find('('), piece.size());
      const std::string name(piece.substr(0, name_end));
      const std::string translated = Tr(name.c_str());
      out += translated;
      // A name in a Latin script keeps a space before its patterns, which Chinese goes without.
      if (!translated.empty() && name_end < piece.size() &&
          std::isalnum(static_cast<unsigned char>(translated.back())) != 0) {
        out += ' ';
      }
      out += piece.substr(name_end);
    } else {
      out += piece;
    }
    if (end < filter.size()) {
      out += '|';
    }
    description = !description;
    start = end + 1;
  }
  return out;
}

}  // namespace kt
