#include "ui/panel/autostart_registration.h"

#include "platform/process_api.h"
#include "platform/registry_api.h"
#include "settings/autostart_value.h"
#include "settings/mdl_registry.h"
#include "settings/terminate_processes.h"
#include "ui/panel/product_texts.h"

namespace kt {

namespace {

// What the maker's earlier product, Bremo, leaves on a machine.
constexpr std::string_view kEarlierAutostartValueName = "Korvel Bremo";
constexpr std::string_view kEarlierImageName = "Sovane.exe";
constexpr std::string_view kMakerRoot = "HKCU";
constexpr std::string_view kMakerKeyPath = "Software\\Korvel Software";
constexpr std::string_view kEarlierSettingsKeyName = "Bremo";
constexpr std::string_view kWebsiteValueName = "Website";
// The settings store's status for a value it cannot store as it is.
constexpr int32_t kStatusRefused = 99;

}  // namespace

std::string AutostartCommandLine(std::string_view executable_path) {
  if (executable_path.empty()) {
    return {};
  }
  // The rules by which Windows splits a command line: inside quotes, a quote of the text is
  // written as \", and the backslashes just before a quote (the text's, or the closing one)
  // are doubled; every other backslash stands for itself. So a Windows path, which holds no
  // quote and ends in no backslash, is only put in quotes.
  std::string command_line = "\"";
  std::size_t backslashes = 0;
  for (const char c : executable_path) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      command_line.append(backslashes * 2 + 1, '\\');
    } else {
      command_line.append(backslashes, '\\');
    }
    backslashes = 0;
    command_line += c;
  }
  command_line.append(backslashes * 2, '\\');
  command_line += '"';
  return command_line;
}

void RegisterAutostartAndRemoveEarlierProduct(
    const mdlRegistry& registry,
    ProcessApi& processes,
    const std::function<void(std::string_view)>& standard_error) {
  // Written at every start, so that the value follows the executable when it is moved. An
  // executable whose place cannot be told leaves the value as the last start wrote it.
  const std::string path = processes.ExecutablePath();
  if (std::string command_line = AutostartCommandLine(path); !command_line.empty()) {
    // 99 and 87: the store refused the text itself (a path that is no UTF-8 cannot be kept
    // in a desktop entry), which no message box of the system's failures tells.
    const int32_t status =
        registry.WriteSetting(kRunRoot, kRunKeyPath, kAutostartValueName, "S", command_line);
    if ((status == kStatusRefused || status == kErrorInvalidParameter) && standard_error) {
      standard_error(
          "cannot start at log-on: the path of the program cannot be written in "
          "the log-on entry");
    }
  }

  // 0 also when the earlier product never was installed, so the rest runs on most starts.
  // Any other status means its value is there and stays: then so does everything else of it.
  if (registry.DeleteSettingValue(kRunRoot, kRunKeyPath, kEarlierAutostartValueName) != 0) {
    return;
  }
  TerminateProcessesByName(processes, kEarlierImageName, MatchingProcesses::kFirst);
  registry.DeleteSettingKey(kMakerRoot, kMakerKeyPath, kEarlierSettingsKeyName);
  registry.WriteSetting(kMakerRoot, kMakerKeyPath, kWebsiteValueName, "S", ProductWebAddress);
}

}  // namespace kt
