#include "platform/linux/process/single_instance_lock.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/product.h"

namespace kt::gtk {

namespace {

// A folder the user names ($XDG_RUNTIME_DIR, the cache folder; a link to one counts as the
// folder it leads to) holds the lock only when it is the user's and nobody else may add to
// it or replace what is in it: otherwise another user could put a lock file there first,
// one they hold (and this program would take itself for a second copy) or one it may not
// open (and it would run without a lock).
bool IsFolderOfOurOwn(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 022) == 0;
}

// The folder this program makes for itself is trusted only when we own it and nobody else may
// enter it.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 077) == 0;
}

std::string Because(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

}  // namespace

std::string SingleInstanceLock::CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    return xdg;
  }
  return std::string(g_get_home_dir()) + "/.cache";
}

std::string SingleInstanceLock::FallbackFolder() {
  return CacheFolder() + "/korvel-tavio";
}

LockOutcome SingleInstanceLock::TryFolder(const std::string& folder) {
  const std::string path = folder + "/" + std::string(kSingleInstanceName) + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    problems_.push_back(Because("cannot open the instance lock " + path, errno));
    return LockOutcome::kUnavailable;
  }
  // Only a file of our own: the folder is, but a file put there before it was may not be.
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    close(fd);
    problems_.push_back(path + " is not a file of this user");
    return LockOutcome::kUnavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      return LockOutcome::kHeldElsewhere;
    }
    problems_.push_back(Because("cannot lock " + path, error));
    return LockOutcome::kUnavailable;
  }
  fd_ = fd;
  return LockOutcome::kAcquired;
}

LockOutcome SingleInstanceLock::TryAcquire() {
  if (fd_ >= 0) {
    return LockOutcome::kAcquired;
  }
  problems_.clear();
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
    if (!IsFolderOfOurOwn(runtime)) {
      problems_.push_back(std::string(runtime) +
                          " (XDG_RUNTIME_DIR) is not a folder that only this user can write");
    } else if (LockOutcome outcome = TryFolder(runtime); outcome != LockOutcome::kUnavailable) {
      return outcome;
    }
  }
  // The cache folder, unlike the temporary folder, is one that only this user can write in.
  const std::string cache = CacheFolder();
  const std::string folder = FallbackFolder();
  if (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
    problems_.push_back(Because("cannot make the folder " + cache, errno));
  } else if (!IsFolderOfOurOwn(cache)) {
    problems_.push_back(cache + " is not a folder that only this user can write");
  } else if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    problems_.push_back(Because("cannot make the folder " + folder, errno));
  } else if (!IsPrivateFolder(folder)) {
    // Someone else's folder (or one others may enter) could hand us a lock they hold.
    problems_.push_back(folder + " is not a private folder of this user");
  } else if (LockOutcome outcome = TryFolder(folder); outcome != LockOutcome::kUnavailable) {
    return outcome;
  }
  problems_.push_back("running without the single-instance lock");
  return LockOutcome::kUnavailable;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

}  // namespace kt::gtk
