// Written by hand: GKeyFile is no stand-in for the profile functions. It is case-sensitive,
// rejects files with lines it does not know, gives its own meaning to "\" and ";", and
// rewrites the whole file in its own layout, where these functions leave every other line
// as it was.

#include "platform/linux/settings_file/ini_profile.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "platform/linux/settings_file/private_files.h"
#include "platform/linux/settings_file/registry_names.h"
#include "platform/registry_api.h"

namespace kt::gtk {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

struct Line {
  size_t start = 0;  // offset of the line in the text
  size_t end = 0;    // offset of its line end (or the text's end)
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    lines.push_back({start, end});
    start = end + 1;
  }
  return lines;
}

std::string_view LineText(std::string_view text, const Line& line, size_t index) {
  std::string_view view = text.substr(line.start, line.end - line.start);
  if (index == 0 && view.starts_with("\xEF\xBB\xBF")) {
    view.remove_prefix(3);
  }
  return Trim(view);
}

// A section header's name, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  if (line.empty() || line.front() != '[') {
    return std::nullopt;
  }
  size_t close = line.rfind(']');
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  return Trim(line.substr(1, close - 1));
}

// The name and value of an entry line; nullopt for comments and lines without "=".
std::optional<std::pair<std::string_view, std::string_view>> EntryOf(std::string_view line) {
  if (line.empty() || line.front() == ';' || line.front() == '[') {
    return std::nullopt;
  }
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

struct Location {
  bool section_found = false;
  size_t section_line = 0;
  // The last line of the section that holds an entry, or else its header; none for the
  // nameless section at the top of the file when it has no entries.
  std::optional<size_t> last_entry_line;
  std::optional<size_t> entry_line;
};

Location Locate(std::string_view text,
                const std::vector<Line>& lines,
                std::string_view section,
                std::string_view entry) {
  Location where;
  std::string wanted_section = FoldName(Trim(section));
  std::string wanted_entry = FoldName(Trim(entry));
  // Entries before the first header belong to the section without a name.
  bool inside = wanted_section.empty();
  where.section_found = inside;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = LineText(text, lines[i], i);
    if (std::optional<std::string_view> name = SectionName(line)) {
      if (inside) {
        break;
      }
      if (FoldName(*name) == wanted_section) {
        inside = true;
        where.section_found = true;
        where.section_line = i;
        where.last_entry_line = i;
      }
      continue;
    }
    if (!inside) {
      continue;
    }
    if (auto pair = EntryOf(line)) {
      where.last_entry_line = i;
      if (!where.entry_line && FoldName(pair->first) == wanted_entry) {
        where.entry_line = i;
      }
    }
  }
  return where;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// At most `units` UTF-16 units of the text, without cutting a character in two.
std::string Truncate(std::string_view text, uint32_t units) {
  size_t used = 0;
  const char* end = text.data() + text.size();
  const char* p = text.data();
  bool utf8 = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
  while (p < end) {
    const char* next = utf8 ? g_utf8_next_char(p) : p + 1;
    size_t weight = (utf8 && g_utf8_get_char(p) >= 0x10000) ? 2 : 1;
    if (used + weight > units) {
      break;
    }
    used += weight;
    p = next;
  }
  return std::string(text.data(), static_cast<size_t>(p - text.data()));
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

std::optional<std::string> FindProfileEntry(std::string_view text,
                                            std::string_view section,
                                            std::string_view entry) {
  std::vector<Line> lines = SplitLines(text);
  Location where = Locate(text, lines, section, entry);
  if (!where.entry_line) {
    return std::nullopt;
  }
  auto pair = EntryOf(LineText(text, lines[*where.entry_line], *where.entry_line));
  return std::string(Unquote(pair->second));
}

std::string SetProfileEntry(std::string_view text,
                            std::string_view section,
                            std::string_view entry,
                            std::string_view value) {
  std::string_view line_end = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::vector<Line> lines = SplitLines(text);
  Location where = Locate(text, lines, section, entry);
  std::string out(text);
  if (where.entry_line) {
    const Line& line = lines[*where.entry_line];
    std::string_view current = LineText(text, line, *where.entry_line);
    std::string_view name = EntryOf(current)->first;
    size_t name_start = static_cast<size_t>(name.data() - text.data());
    size_t line_stop = line.end;
    if (line_stop > line.start && text[line_stop - 1] == '\r') {
      --line_stop;
    }
    std::string replacement(name);
    replacement += '=';
    replacement += value;
    out.replace(name_start, line_stop - name_start, replacement);
    return out;
  }
  std::string new_line(Trim(entry));
  new_line += '=';
  new_line += value;
  if (where.section_found && !where.last_entry_line) {
    if (!out.empty()) {
      out.insert(0, new_line + std::string(line_end));
      return out;
    }
  } else if (where.section_found) {
    const Line& after = lines[*where.last_entry_line];
    if (after.end >= text.size()) {
      out += line_end;
      out += new_line;
      out += line_end;
    } else {
      out.insert(after.end + 1, new_line + std::string(line_end));
    }
    return out;
  }
  if (!out.empty() && out.back() != '\n') {
    out += line_end;
  }
  if (!out.empty()) {
    out += line_end;
  }
  if (!where.section_found) {
    out += '[';
    out += Trim(section);
    out += ']';
    out += line_end;
  }
  out += new_line;
  out += line_end;
  return out;
}

uint32_t ParseProfileInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == '0' && text[i + 1] == 'x') {
    base = 16;
    i += 2;
  }
  uint32_t total = 0;
  for (; i < text.size(); ++i) {
    int digit = g_ascii_xdigit_value(text[i]);
    if (digit < 0 || static_cast<uint32_t>(digit) >= base) {
      break;
    }
    total = total * base + static_cast<uint32_t>(digit);
  }
  return negative ? 0u - total : total;
}

std::string ReadProfileText(const std::string& file,
                            std::string_view section,
                            std::string_view entry,
                            std::string_view default_text,
                            uint32_t buffer_chars) {
  // The profile functions drop the default's trailing blanks.
  while (!default_text.empty() && default_text.back() == ' ') {
    default_text.remove_suffix(1);
  }
  std::string contents;
  std::optional<std::string> found;
  if (ReadWholeFile(file, contents) == kErrorSuccess) {
    found = FindProfileEntry(contents, section, entry);
  }
  uint32_t units = buffer_chars == 0 ? 0 : buffer_chars - 1;
  return Truncate(found ? *found : default_text, units);
}

uint32_t ReadProfileNumber(const std::string& file,
                           std::string_view section,
                           std::string_view entry,
                           int32_t default_value) {
  std::string text = ReadProfileText(file, section, entry, "", 30);
  if (text.empty()) {
    return static_cast<uint32_t>(default_value);
  }
  return ParseProfileInteger(text);
}

int32_t WriteProfileText(const std::string& file,
                         std::string_view section,
                         std::string_view entry,
                         std::string_view value) {
  std::string name = file.substr(file.find_last_of('/') + 1);
  if (name.empty() || HasWildcards(name)) {
    // The system's own answer for a file name that cannot be one.
    return kErrorInvalidName;
  }
  // Write through a link to the file it names, and keep the file's mode.
  g_autofree gchar* resolved = realpath(file.c_str(), nullptr);
  std::string target = resolved != nullptr ? resolved : file;
  std::string contents;
  int32_t status = ReadWholeFile(target, contents);
  if (status != kErrorSuccess && status != kErrorFileNotFound) {
    return status;
  }
  struct stat info {};
  int mode = stat(target.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : 0600;
  return ReplaceFile(target, SetProfileEntry(contents, section, entry, value), mode);
}

bool FileMatchingPatternExists(const std::string& pattern) {
  size_t slash = pattern.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (name.empty()) {
    return false;
  }
  if (!HasWildcards(name)) {
    struct stat info {};
    return stat(pattern.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (dir == nullptr) {
    return false;
  }
  bool found = false;
  GPatternSpec* matcher = g_pattern_spec_new(name.c_str());
  while (const gchar* entry = g_dir_read_name(dir)) {
    struct stat info {};
    if (g_pattern_spec_match_string(matcher, entry) &&
        stat((folder + "/" + entry).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      found = true;
      break;
    }
  }
  g_pattern_spec_free(matcher);
  g_dir_close(dir);
  return found;
}

}  // namespace kt::gtk
