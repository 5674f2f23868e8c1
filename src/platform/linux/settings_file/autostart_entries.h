#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/linux/settings_file/private_files.h"

namespace kt::gtk {

// The values of the current user's Run key as XDG autostart entries: one desktop entry per
// value in the autostart folder, recording the value's name and carrying its text as the
// Exec line. Only text values exist there. Callers hold the hive folder's lock for changes.
class AutostartEntries {
 public:
  explicit AutostartEntries(std::string folder);

  // Statuses as for registry values: 0, 2 when there is no entry of that name, 5 when the
  // folder or entry cannot be read or written, 87 for a text that an entry cannot hold as
  // it is (one that starts with a form feed).
  // A write or removal that fails for a reason of the system's sets `failure` (may be null).
  int32_t Read(std::string_view name, std::string& text) const;
  int32_t Write(std::string_view name, std::string_view text, FileFailure* failure = nullptr) const;
  int32_t Remove(std::string_view name, FileFailure* failure = nullptr) const;

  // The entry's file for a value name; the name cannot lead out of the folder.
  std::string PathFor(std::string_view name) const;

 private:
  std::string folder_;
};

// The file name of a value's entry: "korvel-tavio-run-" followed by the name folded to one
// letter case, with every character outside a-z, 0-9 and "-" written as "_" and two hex
// digits per byte; a long name is cut and completed by a hash of the whole.
std::string EntryFileName(std::string_view value_name);

// A command line as an Exec value and back. Double quotes group as in the value's text;
// inside them backslashes and quotes mean what they mean on Windows (\" a quote of the text,
// the backslashes before a quote doubled) and are written as the Exec rules ask, "`" and "$"
// get the backslash those rules ask for, and "%" is doubled everywhere, so the text reads
// back unchanged and a launcher reads the same arguments from the entry as Windows would.
std::string ExecFromCommandLine(std::string_view command_line);
std::string CommandLineFromExec(std::string_view exec);

}  // namespace kt::gtk
