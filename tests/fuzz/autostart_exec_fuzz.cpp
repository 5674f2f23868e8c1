// A log-on command line as a desktop entry's Exec value: escaped, stored in a key file as
// GLib writes it, read back and unescaped, it comes back unchanged; and any Exec value an
// entry may hold reads without a fault.

#include <glib.h>

#include "fuzz_input.h"
#include "platform/linux/settings_file/autostart_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(kt::fuzz::AsText(data, size));
  (void)kt::gtk::CommandLineFromExec(text);
  // A registry text holds no NUL, and key files hold UTF-8 only; a text that starts with a
  // form feed is refused by the entries (a key file drops it on reading).
  if (text.find('\0') != std::string::npos || text.starts_with('\f') ||
      !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return 0;
  }
  const std::string exec = kt::gtk::ExecFromCommandLine(text);
  GKeyFile* file = g_key_file_new();
  g_key_file_set_string(file, "Desktop Entry", "Exec", exec.c_str());
  gsize length = 0;
  gchar* written = g_key_file_to_data(file, &length, nullptr);
  g_key_file_free(file);
  GKeyFile* read = g_key_file_new();
  const bool loaded = g_key_file_load_from_data(read, written, length, G_KEY_FILE_NONE, nullptr);
  g_free(written);
  gchar* exec_back =
      loaded ? g_key_file_get_string(read, "Desktop Entry", "Exec", nullptr) : nullptr;
  g_key_file_free(read);
  if (exec_back == nullptr) {
    kt::fuzz::Broken();
  }
  const std::string back = kt::gtk::CommandLineFromExec(exec_back);
  g_free(exec_back);
  if (back != text) {
    kt::fuzz::Broken();
  }
  return 0;
}
