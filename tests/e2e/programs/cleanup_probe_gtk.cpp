// Stands in for the Linux program's start-up in the end-to-end cases, with the real
// adapters: started without arguments (as its autostart entry starts it) it notes the start
// in the file named by $KT_PROBE_STARTS ("started"), registers autostart and removes the earlier
// product, as every start of the program does, and notes "done". "seed" installs the earlier
// product's autostart value and settings key instead.

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/linux/process/proc_processes.h"
#include "platform/linux/settings_file/hive_registry.h"
#include "settings/mdl_registry.h"
#include "ui/panel/autostart_registration.h"

int main(int argc, char** argv) {
  kt::gtk::HiveRegistry registry(kt::gtk::HiveRegistry::UserConfigHome());
  kt::mdlRegistry store(registry);
  if (argc == 2 && std::string_view(argv[1]) == "seed") {
    store.WriteSetting("HKCU", "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Korvel Bremo",
                       "S", std::string_view("\"C:\\Bremo\\Sovane.exe\""));
    store.WriteSetting("HKCU", "Software\\Korvel Software\\Bremo", "BusyExpired", "D", 2700.0);
    return 0;
  }
  if (argc != 1) {
    return 2;
  }
  if (const char* starts = std::getenv("KT_PROBE_STARTS")) {
    std::ofstream(starts, std::ios::app) << "started\n";
  }
  kt::gtk::ProcProcesses processes;
  kt::RegisterAutostartAndRemoveEarlierProduct(store, processes);
  if (const char* starts = std::getenv("KT_PROBE_STARTS")) {
    std::ofstream(starts, std::ios::app) << "done\n";
  }
  return 0;
}
