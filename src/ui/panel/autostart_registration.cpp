#include "ui/panel/autostart_registration.h"

#include "platform/process_api.h"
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

}  // namespace

std::string AutostartCommandLine(std::string_view executable_path) {
  if (executable_path.empty() || executable_path.find('"') != std::string_view::npos) {
    return {};
  }
  std::string command_line;
  command_line.reserve(executable_path.size() + 2);
  command_line += '"';
  command_line += executable_path;
  command_line += '"';
  return command_line;
}

void RegisterAutostartAndRemoveEarlierProduct(const mdlRegistry& registry, ProcessApi& processes) {
  // Written at every start, so that the value follows the executable when it is moved. An
  // executable whose place cannot be told leaves the value as the last start wrote it.
  if (std::string command_line = AutostartCommandLine(processes.ExecutablePath());
      !command_line.empty()) {
    registry.WriteSetting(kRunRoot, kRunKeyPath, kAutostartValueName, "S", command_line);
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
