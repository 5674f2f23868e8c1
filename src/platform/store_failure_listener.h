#pragma once

#include <string>

namespace kt {

// What could not be stored: the program's settings, or its entry for the start at log-on.
enum class StoredPlace { kSettings, kLogOnEntry };

// A write of the settings store that failed for a reason of the system's (a full disk, a
// folder without write rights, something in the file's place), as opposed to a value the
// store refused itself.
struct StoreFailure {
  StoredPlace place = StoredPlace::kSettings;
  std::string file;    // the file, or on Windows the registry key, named as the user knows it
  std::string reason;  // the system's text for why, UTF-8; may be empty
};

// Told by the registry adapter, on the user-interface thread, once for each write that fails
// so; each write of a setting is one call at most.
class StoreFailureListener {
 public:
  virtual ~StoreFailureListener() = default;
  virtual void OnStoreFailure(const StoreFailure& failure) = 0;
};

}  // namespace kt
