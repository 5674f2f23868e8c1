#pragma once

#include <cstdint>
#include <string>

namespace kt::gtk {

// The status a Windows caller would see for a failed file operation's errno: 2 for a
// missing file, 112 for a full disk, 5 for everything else that stops a read or write.
int32_t StatusFromErrno(int error);

// Creates the folder and any missing parents with mode 0700. Returns a status.
int32_t MakePrivateFolder(const std::string& path);

// Reads a whole file; status 2 when it does not exist.
int32_t ReadWholeFile(const std::string& path, std::string& contents);

// Replaces the file in one step: a temporary file beside it, written, flushed to disk, then
// renamed over it, and the folder flushed, so that a crash at any point leaves either the
// old file or the new one. The new file gets `mode`.
int32_t ReplaceFile(const std::string& path, const std::string& contents, int mode);

// Removes what a replacement of `path` that was cut short left behind: GLib's temporary
// files "<name>.XXXXXX" beside it. Only safe under the lock that every writer takes.
void RemoveStaleTemporaries(const std::string& path);

// An advisory lock (flock) on a lock file, held while the object lives. Other processes of
// the same user that take the same lock wait for it.
class FileLock {
 public:
  explicit FileLock(const std::string& lock_path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // 0 when the lock is held, otherwise the status of what failed.
  int32_t status() const { return status_; }

 private:
  int fd_ = -1;
  int32_t status_ = 0;
};

}  // namespace kt::gtk
