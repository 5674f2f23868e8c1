#include "platform/gtk/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/product.h"

namespace kt::gtk {

namespace {

// A folder of our own is trusted only when we own it and nobody else may enter it.
bool IsPrivateFolder(const std::string& path) {
  // lstat does not follow a symbolic link, so a link at this path fails the directory test
  // wherever it leads.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace

std::string SingleInstanceLock::LockFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
    return runtime;
  }
  std::string folder = "/tmp/korvel-tavio-" + std::to_string(geteuid());
  mkdir(folder.c_str(), 0700);
  return folder;
}

bool SingleInstanceLock::TryAcquire() {
  if (fd_ >= 0) {
    return true;
  }
  std::string folder = LockFolder();
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr && !IsPrivateFolder(folder)) {
    return false;
  }
  std::string path = folder + "/" + std::string(kSingleInstanceName) + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

}  // namespace kt::gtk
