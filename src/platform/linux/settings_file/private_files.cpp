#include "platform/linux/settings_file/private_files.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry_api.h"
#include "platform/text_catalogue.h"

namespace kt::gtk {

namespace {

// Why a FIFO, a device or a socket in a file's place cannot be read as one.
constexpr const char* kNotRegularFileReason = TrMark("不是普通文件");

// GLib's file errors are named after errno values; back to those for the system's text.
int ErrnoOfFileError(GFileError code) {
  switch (code) {
    case G_FILE_ERROR_NOSPC:
      return ENOSPC;
    case G_FILE_ERROR_ACCES:
      return EACCES;
    case G_FILE_ERROR_PERM:
      return EPERM;
    case G_FILE_ERROR_ROFS:
      return EROFS;
    case G_FILE_ERROR_NOENT:
      return ENOENT;
    case G_FILE_ERROR_NOTDIR:
      return ENOTDIR;
    case G_FILE_ERROR_ISDIR:
      return EISDIR;
    case G_FILE_ERROR_IO:
      return EIO;
    case G_FILE_ERROR_NAMETOOLONG:
      return ENAMETOOLONG;
    case G_FILE_ERROR_LOOP:
      return ELOOP;
    default:
      return 0;
  }
}

}  // namespace

int32_t StatusFromErrno(int error) {
  switch (error) {
    case 0:
      return kErrorSuccess;
    case ENOENT:
      return kErrorFileNotFound;
    case ENOSPC:
    case EDQUOT:
      return kErrorDiskFull;
    default:
      return kErrorAccessDenied;
  }
}

int32_t FailWithErrno(int error, const std::string& path, FileFailure* failure) {
  if (failure != nullptr) {
    *failure = FileFailure{path, g_strerror(error)};
  }
  return StatusFromErrno(error);
}

int32_t MakePrivateFolder(const std::string& path, FileFailure* failure) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    return S_ISDIR(info.st_mode) ? kErrorSuccess : FailWithErrno(ENOTDIR, path, failure);
  }
  std::string parent = path.substr(0, path.find_last_of('/'));
  if (!parent.empty() && parent != path) {
    if (int32_t status = MakePrivateFolder(parent, failure); status != kErrorSuccess) {
      return status;
    }
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return FailWithErrno(errno, path, failure);
  }
  // mkdir's mode passes through the umask, which could leave the folder without our own
  // rights; 0700 exactly is what we want.
  chmod(path.c_str(), 0700);
  return kErrorSuccess;
}

int32_t ReadRegularFile(const std::string& path,
                        std::size_t max_bytes,
                        const FileStamp* known,
                        FileStamp& stamp,
                        std::string& contents,
                        bool& unchanged,
                        FileFailure* failure) {
  unchanged = false;
  // Read by hand rather than with g_file_get_contents: that one opens a FIFO blocking and
  // reads a device until memory runs out.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      return kErrorFileNotFound;
    }
    FailWithErrno(errno, path, failure);
    return kErrorAccessDenied;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    FailWithErrno(errno, path, failure);
    close(fd);
    return kErrorAccessDenied;
  }
  if (!S_ISREG(info.st_mode)) {
    // No system call failed: a folder has the system's own text, anything else ours.
    if (S_ISDIR(info.st_mode)) {
      FailWithErrno(EISDIR, path, failure);
    } else if (failure != nullptr) {
      *failure = FileFailure{path, Tr(kNotRegularFileReason)};
    }
    close(fd);
    return kErrorAccessDenied;
  }
  stamp =
      FileStamp{info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
                info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
  if (known != nullptr && *known == stamp) {
    close(fd);
    unchanged = true;
    return kErrorSuccess;
  }
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > max_bytes) {
    close(fd);
    return kErrorFileTooLarge;
  }
  std::string data;
  data.reserve(static_cast<std::size_t>(info.st_size));
  // The file may still grow while it is read; the limit holds for what is read.
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      FailWithErrno(errno, path, failure);
      close(fd);
      return kErrorAccessDenied;
    }
    if (got == 0) {
      break;
    }
    if (data.size() + static_cast<std::size_t>(got) > max_bytes) {
      close(fd);
      return kErrorFileTooLarge;
    }
    data.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  contents = std::move(data);
  return kErrorSuccess;
}

int32_t ReadWholeFile(const std::string& path, std::string& contents, FileFailure* failure) {
  FileStamp stamp;
  bool unchanged = false;
  return ReadRegularFile(path, kMaxSettingsFileBytes, nullptr, stamp, contents, unchanged, failure);
}

int32_t ReplaceFile(const std::string& path,
                    const std::string& contents,
                    int mode,
                    FileFailure* failure) {
  // g_file_set_contents_full does the temporary file, the flush and the rename.
  GError* error = nullptr;
  auto flags = static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                  G_FILE_SET_CONTENTS_DURABLE);
  if (!g_file_set_contents_full(path.c_str(), contents.data(), static_cast<gssize>(contents.size()),
                                flags, mode, &error)) {
    int32_t status = error->code == G_FILE_ERROR_NOSPC ? kErrorDiskFull : kErrorAccessDenied;
    if (failure != nullptr) {
      // GLib's message names the temporary file; the reason is the system's text for the
      // error, which GLib's own codes stand for one to one.
      const int errno_value = ErrnoOfFileError(static_cast<GFileError>(error->code));
      *failure = FileFailure{path, errno_value != 0 ? g_strerror(errno_value) : error->message};
    }
    g_error_free(error);
    return status;
  }
  // The rename itself is safe once the folder's entry is on disk too.
  std::string folder = path.substr(0, path.find_last_of('/'));
  int fd = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
  return kErrorSuccess;
}

void RemoveStaleTemporaries(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string prefix = path.substr(slash + 1) + ".";
  constexpr size_t kRandomPart = 6;
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (dir == nullptr) {
    return;
  }
  std::vector<std::string> stale;
  while (const gchar* entry = g_dir_read_name(dir)) {
    std::string_view name(entry);
    if (name.size() == prefix.size() + kRandomPart && name.starts_with(prefix) &&
        name.substr(prefix.size()).find_first_of("-.") == std::string_view::npos) {
      stale.emplace_back(name);
    }
  }
  g_dir_close(dir);
  for (const std::string& name : stale) {
    const std::string stale_path = (folder + '/').append(name);
    g_unlink(stale_path.c_str());
  }
}

FileLock::FileLock(const std::string& lock_path, FileFailure* failure) {
  fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    status_ = FailWithErrno(errno, lock_path, failure);
    return;
  }
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      status_ = FailWithErrno(errno, lock_path, failure);
      close(fd_);
      fd_ = -1;
      return;
    }
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

}  // namespace kt::gtk
