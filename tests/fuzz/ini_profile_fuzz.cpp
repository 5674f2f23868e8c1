// INI text with the profile functions' rules: finding, setting and reading numbers never
// faults, and an entry just set is found with its value, whatever the file held before.

#include <algorithm>

#include "fuzz_input.h"
#include "platform/linux/settings_file/ini_profile.h"

namespace {

// Names and values that the profile functions keep as they are: no line breaks, no blanks
// at either end, no brackets, "=" or ";" in names, no quotes around values.
bool Plain(const std::string& text, bool is_name) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
      text.back() == '\t') {
    return false;
  }
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    return false;
  }
  if (is_name && text.find_first_of("[]=;") != std::string::npos) {
    return false;
  }
  return is_name || (text.front() != '"' && text.front() != '\'');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = kt::fuzz::Parts(kt::fuzz::AsText(data, size), 4);
  const std::string& text = parts[0];
  const std::string& section = parts[1];
  const std::string& entry = parts[2];
  const std::string& value = parts[3];
  (void)kt::gtk::FindProfileEntry(text, section, entry);
  (void)kt::gtk::ParseProfileInteger(text);
  const std::string changed = kt::gtk::SetProfileEntry(text, section, entry, value);
  if (Plain(section, true) && Plain(entry, true) && (value.empty() || Plain(value, false))) {
    const std::optional<std::string> found = kt::gtk::FindProfileEntry(changed, section, entry);
    if (!found || *found != value) {
      kt::fuzz::Broken();
    }
  }
  return 0;
}
