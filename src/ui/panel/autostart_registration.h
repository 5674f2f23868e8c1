#pragma once

#include <string>
#include <string_view>

namespace kt {

class ProcessApi;
class mdlRegistry;

// The command line that starts this program at log-on: its executable's full path in double
// quotes. Empty when there is no path, or when the path holds a double quote of its own,
// which no quoted command line can carry: such a value would name some other program.
std::string AutostartCommandLine(std::string_view executable_path);

// The last step of the panel's set-up, run once at every start: writes this program's
// autostart value with the executable's current place, and when the earlier product's
// autostart value is gone (or never was there), ends the first running copy of that product,
// deletes its settings key and writes the maker's web address under the maker's key. When
// that value exists but cannot be deleted, the earlier product is left alone.
void RegisterAutostartAndRemoveEarlierProduct(const mdlRegistry& registry, ProcessApi& processes);

}  // namespace kt
