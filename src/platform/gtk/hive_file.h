#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gtk/hive.h"
#include "platform/registry_api.h"

namespace kt::gtk {

// The file of one root ("hkcu.reg" for HKEY_CURRENT_USER, ...) in the hive folder. It is
// read afresh for every operation; a change is a read-modify-write under the folder's
// lock, replacing the file in one step, with mode 0600.
class HiveFile {
 public:
  HiveFile(std::string folder, RootKey root);

  const std::string& path() const { return path_; }

  // The keys as they are on disk now; a missing file is an empty hive. Status 5 when the
  // file exists but cannot be read.
  int32_t Load(Hive& hive) const;

  // Loads under the lock, lets `change` edit the hive, and writes it back when `change`
  // returns 0 and says it changed something. A file that could not be read entirely is
  // first kept beside it as "<name>.corrupt-<time>". Returns `change`'s status, or the
  // status of the write that failed.
  int32_t Update(const std::function<int32_t(Hive& hive, bool& changed)>& change);

 private:
  std::string folder_;
  std::string path_;
  std::string root_name_;
};

// The lock file that every change in the folder is made under.
std::string LockPathFor(const std::string& folder);

}  // namespace kt::gtk
