// The .reg text a hive file holds: any bytes parse without a fault, and what the parser
// gives back is written out so that it reads back the same, undamaged.

#include "fuzz_input.h"
#include "platform/linux/settings_file/reg_text_format.h"

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kt::gtk::ParsedHive parsed = kt::gtk::ParseRegText(kt::fuzz::AsText(data, size), kRoot);
  const std::string written = kt::gtk::FormatRegText(parsed.hive, kRoot);
  const kt::gtk::ParsedHive again = kt::gtk::ParseRegText(written, kRoot);
  if (again.damaged || kt::gtk::FormatRegText(again.hive, kRoot) != written) {
    kt::fuzz::Broken();
  }
  return 0;
}
