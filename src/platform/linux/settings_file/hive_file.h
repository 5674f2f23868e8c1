#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/linux/settings_file/hive.h"
#include "platform/linux/settings_file/private_files.h"
#include "platform/registry_api.h"

namespace kt::gtk {

// The hive of one root as last parsed, and what fstat said about its file then, so that an
// unchanged file is not parsed again (the store reads the hive afresh for every value).
struct HiveCache {
  std::optional<FileStamp> stamp;
  std::shared_ptr<const Hive> hive;
  bool damaged = false;
};

// The file of one root ("hkcu.reg" for HKEY_CURRENT_USER, ...) in the hive folder. It is
// looked at afresh for every operation (parsed again only when it changed since `cache` was
// filled); a change is a read-modify-write under the folder's lock, replacing the file in
// one step, with mode 0600. A file larger than kMaxSettingsFileBytes is set aside as
// "<name>.corrupt-<time>" and the root starts empty; a FIFO, a device or anything else that
// is no regular file is never read (status 5).
class HiveFile {
 public:
  // `cache` (may be null) outlives the object.
  HiveFile(std::string folder, RootKey root, HiveCache* cache = nullptr);

  const std::string& path() const { return path_; }

  // The keys as they are on disk now; a missing file is an empty hive. Status 5 when the
  // file exists but cannot be read.
  int32_t Load(std::shared_ptr<const Hive>& hive);

  // Loads under the lock, lets `change` edit the hive, and writes it back when `change`
  // returns 0 and says it changed something. A file that could not be read entirely is
  // first kept beside it as "<name>.corrupt-<time>". Returns `change`'s status, or the
  // status of the write that failed; `failure` (may be null) then says where and why.
  int32_t Update(const std::function<int32_t(Hive& hive, bool& changed)>& change,
                 FileFailure* failure = nullptr);

 private:
  enum class LockHeld { kNo, kYes };
  // Reads and parses the file, or takes the cache's hive when the file is unchanged; a file
  // too large is set aside, under the folder's lock, and reads as empty. `contents` (may be
  // null) gets the bytes of a damaged file.
  int32_t Read(std::shared_ptr<const Hive>& hive,
               bool& damaged,
               std::string* contents,
               LockHeld lock_held,
               FileFailure* failure = nullptr);

  std::string folder_;
  std::string path_;
  std::string root_name_;
  HiveCache* cache_;
};

// The lock file that every change in the folder is made under.
std::string LockPathFor(const std::string& folder);

}  // namespace kt::gtk
