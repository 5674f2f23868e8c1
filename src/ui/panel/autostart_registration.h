#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kt {

class ProcessApi;
class mdlRegistry;

// The command line that starts this program at log-on: its executable's full path in double
// quotes, a quote inside it (which only a Linux path can hold) written by the rules Windows
// splits command lines by. Empty when there is no path.
std::string AutostartCommandLine(std::string_view executable_path);

// The last step of the panel's set-up, run once at every start: writes this program's
// autostart value with the executable's current place, and when the earlier product's
// autostart value is gone (or never was there), ends the first running copy of that product,
// deletes its settings key and writes the maker's web address under the maker's key. When
// that value exists but cannot be deleted, the earlier product is left alone. A path that the
// store cannot keep at all is told in a line to `standard_error` (may be empty).
void RegisterAutostartAndRemoveEarlierProduct(
    const mdlRegistry& registry,
    ProcessApi& processes,
    const std::function<void(std::string_view)>& standard_error = nullptr);

}  // namespace kt
