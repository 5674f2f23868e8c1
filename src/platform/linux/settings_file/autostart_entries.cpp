// GKeyFile reads and writes the entries: desktop entries are its own format, including the
// escapes of string values. The Exec quoting on top of that is done here by hand.

#include "platform/linux/settings_file/autostart_entries.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/settings_file/private_files.h"
#include "platform/linux/settings_file/registry_names.h"
#include "platform/registry_api.h"

namespace kt::gtk {

namespace {

constexpr char kGroup[] = "Desktop Entry";
// Where the entry records the name of the value it stands for.
constexpr char kValueNameKey[] = "X-Korvel-Tavio-Run-Value";
constexpr char kFilePrefix[] = "korvel-tavio-run-";
constexpr size_t kLongestEncodedName = 160;

}  // namespace

std::string EntryFileName(std::string_view value_name) {
  std::string folded = FoldName(value_name);
  std::string encoded;
  for (char c : folded) {
    auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      encoded += g_ascii_tolower(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      encoded += '_';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  if (encoded.size() > kLongestEncodedName) {
    gchar* hash = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(folded.data()), folded.size());
    encoded = encoded.substr(0, kLongestEncodedName - 33) + "-" + std::string(hash, 32);
    g_free(hash);
  }
  return kFilePrefix + encoded + ".desktop";
}

std::string ExecFromCommandLine(std::string_view command_line) {
  std::string exec;
  bool quoted = false;
  for (size_t i = 0; i < command_line.size(); ++i) {
    const char c = command_line[i];
    if (quoted && c == '\\') {
      // A run of backslashes, read by the Windows rules: before a quote each pair is one
      // backslash and an odd one makes the quote part of the text; elsewhere each stands for
      // itself. In an Exec value each of them is "\\", and a quote of the text "\"".
      size_t end = i;
      while (end < command_line.size() && command_line[end] == '\\') {
        ++end;
      }
      const size_t run = end - i;
      const bool before_quote = end < command_line.size() && command_line[end] == '"';
      for (size_t n = 0; n < (before_quote ? run / 2 : run); ++n) {
        exec += "\\\\";
      }
      if (before_quote && run % 2 == 1) {
        exec += "\\\"";
        ++end;
      }
      i = end - 1;
    } else if (c == '%') {
      exec += "%%";
    } else if (c == '"') {
      quoted = !quoted;
      exec += c;
    } else if (quoted && (c == '`' || c == '$')) {
      exec += '\\';
      exec += c;
    } else {
      exec += c;
    }
  }
  return exec;
}

std::string CommandLineFromExec(std::string_view exec) {
  std::string command_line;
  bool quoted = false;
  size_t backslashes = 0;  // inside quotes: literal backslashes not yet written
  const auto write_backslashes = [&](size_t count) {
    command_line.append(count, '\\');
    backslashes = 0;
  };
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      const char escaped = exec[++i];
      if (escaped == '\\') {
        ++backslashes;
      } else if (escaped == '"') {
        write_backslashes(backslashes * 2 + 1);
        command_line += '"';
      } else {
        write_backslashes(backslashes);
        command_line += escaped;
      }
    } else if (c == '"') {
      // A closing quote doubles the backslashes before it, so that they stay text.
      write_backslashes(quoted ? backslashes * 2 : 0);
      quoted = !quoted;
      command_line += c;
    } else {
      write_backslashes(backslashes);
      if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
        ++i;
      }
      command_line += c;
    }
  }
  write_backslashes(backslashes);
  return command_line;
}

AutostartEntries::AutostartEntries(std::string folder) : folder_(std::move(folder)) {}

std::string AutostartEntries::PathFor(std::string_view name) const {
  return folder_ + "/" + EntryFileName(name);
}

int32_t AutostartEntries::Read(std::string_view name, std::string& text) const {
  std::string contents;
  int32_t status = ReadWholeFile(PathFor(name), contents);
  if (status != kErrorSuccess) {
    return status;
  }
  GKeyFile* file = g_key_file_new();
  status = kErrorFileNotFound;
  if (g_key_file_load_from_data(file, contents.data(), contents.size(), G_KEY_FILE_NONE, nullptr)) {
    gchar* recorded = g_key_file_get_string(file, kGroup, kValueNameKey, nullptr);
    gchar* exec = g_key_file_get_string(file, kGroup, "Exec", nullptr);
    // Only an entry that says it is this value counts; any other file of that name is not.
    if (recorded != nullptr && exec != nullptr && SameName(recorded, name)) {
      text = CommandLineFromExec(exec);
      status = kErrorSuccess;
    }
    g_free(recorded);
    g_free(exec);
  }
  g_key_file_free(file);
  return status;
}

int32_t AutostartEntries::Write(std::string_view name,
                                std::string_view text,
                                FileFailure* failure) const {
  // GLib's key files drop a form feed at the start of a value when they read it, and no
  // escape keeps one there: such a text would not read back as written.
  if (text.starts_with('\f')) {
    return kErrorInvalidParameter;
  }
  if (int32_t status = MakePrivateFolder(folder_, failure); status != kErrorSuccess) {
    return status;
  }
  GKeyFile* file = g_key_file_new();
  std::string name_text(name);
  std::string exec = ExecFromCommandLine(text);
  g_key_file_set_string(file, kGroup, "Type", "Application");
  g_key_file_set_string(file, kGroup, "Name", name_text.c_str());
  g_key_file_set_string(file, kGroup, "Exec", exec.c_str());
  g_key_file_set_string(file, kGroup, kValueNameKey, name_text.c_str());
  gsize length = 0;
  gchar* data = g_key_file_to_data(file, &length, nullptr);
  g_key_file_free(file);
  std::string contents(data, length);
  g_free(data);
  RemoveStaleTemporaries(PathFor(name));
  return ReplaceFile(PathFor(name), contents, 0600, failure);
}

int32_t AutostartEntries::Remove(std::string_view name, FileFailure* failure) const {
  // An entry that cannot be read is not known to be this value's, and stays unremarked.
  std::string text;
  if (int32_t status = Read(name, text); status != kErrorSuccess) {
    return status;
  }
  if (unlink(PathFor(name).c_str()) != 0) {
    return FailWithErrno(errno, PathFor(name), failure);
  }
  return kErrorSuccess;
}

}  // namespace kt::gtk
