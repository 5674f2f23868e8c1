// Media command strings: any text parses without a fault, and an accepted open names a file
// without quotation marks, so that no file name can change what a command does.

#include "fuzz_input.h"
#include "platform/linux/gstreamer/mci_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kt::gtk::MciParse parse = kt::gtk::ParseMciCommand(kt::fuzz::AsText(data, size));
  if (parse.error == kt::gtk::mci::kOk && parse.command.file.find('"') != std::string::npos) {
    kt::fuzz::Broken();
  }
  (void)kt::gtk::MciLower(kt::fuzz::AsText(data, size));
  return 0;
}
