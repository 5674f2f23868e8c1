#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kt::gtk {

// The status a Windows caller would see for a failed file operation's errno: 2 for a
// missing file, 112 for a full disk, 5 for everything else that stops a read or write.
int32_t StatusFromErrno(int error);

// Where and why a file operation failed, for telling the user: the path it failed on and the
// system's text for the reason, in UTF-8. Functions that take one (may be null) set it when
// they fail.
struct FileFailure {
  std::string path;
  std::string reason;
};

// Sets `failure` (may be null) to `path` and the system's text for `error`; returns
// StatusFromErrno(error).
int32_t FailWithErrno(int error, const std::string& path, FileFailure* failure);

// Creates the folder and any missing parents with mode 0700. Returns a status.
int32_t MakePrivateFolder(const std::string& path, FileFailure* failure = nullptr);

// Windows' status for a file too large to work with.
inline constexpr int32_t kErrorFileTooLarge = 223;

// The most any file of settings (a hive, an INI file, an autostart entry) may hold. The
// program's own hive is a few kilobytes; a file far above this is not one it should keep in
// memory, and reading it whole could exhaust the memory of the session.
inline constexpr std::size_t kMaxSettingsFileBytes = 16u << 20;

// What fstat says about an opened file: enough to know that it is the same file, unchanged,
// as when it was read last (every replacement makes a new inode; an edit in place changes
// the times).
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long modified_s = 0;
  long modified_ns = 0;
  long changed_s = 0;
  long changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// Reads a whole regular file of at most `max_bytes`. The file is opened without blocking
// (a FIFO in its place would wait for a writer forever) and read only when fstat calls it a
// regular file (a link to a device such as /dev/zero would never end). Status 2 when it does
// not exist, 5 when it is no regular file or cannot be read, 223 when it is larger than
// `max_bytes`. `stamp` gets what fstat said. When `known` is given and equals it, nothing is
// read and `unchanged` is set.
int32_t ReadRegularFile(const std::string& path,
                        std::size_t max_bytes,
                        const FileStamp* known,
                        FileStamp& stamp,
                        std::string& contents,
                        bool& unchanged,
                        FileFailure* failure = nullptr);

// Reads a whole regular file of at most kMaxSettingsFileBytes, as ReadRegularFile.
int32_t ReadWholeFile(const std::string& path,
                      std::string& contents,
                      FileFailure* failure = nullptr);

// Replaces the file in one step: a temporary file beside it, written, flushed to disk, then
// renamed over it, and the folder flushed, so that a crash at any point leaves either the
// old file or the new one. The new file gets `mode`.
int32_t ReplaceFile(const std::string& path,
                    const std::string& contents,
                    int mode,
                    FileFailure* failure = nullptr);

// Removes what a replacement of `path` that was cut short left behind: GLib's temporary
// files "<name>.XXXXXX" beside it. Only safe under the lock that every writer takes.
void RemoveStaleTemporaries(const std::string& path);

// An advisory lock (flock) on a lock file, held while the object lives. Other processes of
// the same user that take the same lock wait for it.
class FileLock {
 public:
  explicit FileLock(const std::string& lock_path, FileFailure* failure = nullptr);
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
