#include "platform/linux/settings_file/hive_file.h"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/linux/settings_file/private_files.h"
#include "platform/linux/settings_file/reg_text_format.h"

namespace kt::gtk {

namespace {

struct RootFile {
  RootKey root;
  const char* file;
  const char* name;
};

constexpr RootFile kRootFiles[] = {
    {RootKey::kCurrentUser, "hkcu.reg", "HKEY_CURRENT_USER"},
    {RootKey::kLocalMachine, "hklm.reg", "HKEY_LOCAL_MACHINE"},
    {RootKey::kUsers, "hku.reg", "HKEY_USERS"},
    {RootKey::kCurrentConfig, "hkcc.reg", "HKEY_CURRENT_CONFIG"},
    {RootKey::kDynData, "hkdd.reg", "HKEY_DYN_DATA"},
    {RootKey::kClassesRoot, "hkcr.reg", "HKEY_CLASSES_ROOT"},
};

const RootFile& FileOf(RootKey root) {
  for (const RootFile& file : kRootFiles) {
    if (file.root == root) {
      return file;
    }
  }
  return kRootFiles[0];
}

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// "<path>.corrupt-<time>", with a number after it when an earlier copy has that name.
std::string CorruptCopyName(const std::string& path) {
  GDateTime* now = g_date_time_new_now_utc();
  gchar* stamp = g_date_time_format(now, "%Y%m%dT%H%M%SZ");
  g_date_time_unref(now);
  std::string base = path + ".corrupt-" + stamp;
  g_free(stamp);
  std::string copy = base;
  for (int n = 2; Exists(copy); ++n) {
    copy = base + "-" + std::to_string(n);
  }
  return copy;
}

// Keeps the unreadable file's bytes beside it under a name that no earlier copy has.
int32_t KeepCorruptCopy(const std::string& path,
                        const std::string& contents,
                        FileFailure* failure) {
  return ReplaceFile(CorruptCopyName(path), contents, 0600, failure);
}

// Renames the file to a name that no earlier copy has.
int32_t SetAside(const std::string& path) {
  if (rename(path.c_str(), CorruptCopyName(path).c_str()) != 0) {
    return StatusFromErrno(errno);
  }
  return kErrorSuccess;
}

}  // namespace

std::string LockPathFor(const std::string& folder) {
  return folder + "/registry.lock";
}

HiveFile::HiveFile(std::string folder, RootKey root, HiveCache* cache)
    : folder_(std::move(folder)),
      path_(folder_ + "/" + FileOf(root).file),
      root_name_(FileOf(root).name),
      cache_(cache) {}

int32_t HiveFile::Read(std::shared_ptr<const Hive>& hive,
                       bool& damaged,
                       std::string* contents,
                       LockHeld lock_held,
                       FileFailure* failure) {
  FileStamp stamp;
  std::string text;
  bool unchanged = false;
  const FileStamp* known = cache_ != nullptr && cache_->stamp ? &*cache_->stamp : nullptr;
  int32_t status =
      ReadRegularFile(path_, kMaxSettingsFileBytes, known, stamp, text, unchanged, failure);
  if (status == kErrorFileTooLarge) {
    if (lock_held == LockHeld::kNo) {
      // Moved aside under the lock only, so that no writer's new file goes with it.
      FileLock lock(LockPathFor(folder_), failure);
      if (lock.status() != kErrorSuccess) {
        return lock.status();
      }
      return Read(hive, damaged, contents, LockHeld::kYes, failure);
    }
    // Nothing the program wrote is this large; keeping it would cost the session's memory
    // on every read. Moved aside (not copied), it stays for the user to look at.
    if (int32_t moved = SetAside(path_); moved != kErrorSuccess) {
      return moved;
    }
    status = kErrorFileNotFound;
  }
  if (status == kErrorFileNotFound) {
    hive = std::make_shared<const Hive>();
    damaged = false;
    if (contents != nullptr) {
      contents->clear();
    }
    return kErrorSuccess;
  }
  if (status != kErrorSuccess) {
    return status;
  }
  if (unchanged) {
    hive = cache_->hive;
    damaged = cache_->damaged;
    if (contents != nullptr && damaged) {
      // Only a damaged file's bytes are needed again (to keep a copy); read them afresh.
      if (int32_t again = ReadWholeFile(path_, *contents, failure); again != kErrorSuccess) {
        return again;
      }
    }
    return kErrorSuccess;
  }
  ParsedHive parsed = ParseRegText(text, root_name_);
  hive = std::make_shared<const Hive>(std::move(parsed.hive));
  damaged = parsed.damaged;
  if (cache_ != nullptr) {
    *cache_ = HiveCache{stamp, hive, damaged};
  }
  if (contents != nullptr) {
    *contents = std::move(text);
  }
  return kErrorSuccess;
}

int32_t HiveFile::Load(std::shared_ptr<const Hive>& hive) {
  bool damaged = false;
  return Read(hive, damaged, nullptr, LockHeld::kNo);
}

int32_t HiveFile::Update(const std::function<int32_t(Hive& hive, bool& changed)>& change,
                         FileFailure* failure) {
  if (int32_t status = MakePrivateFolder(folder_, failure); status != kErrorSuccess) {
    return status;
  }
  FileLock lock(LockPathFor(folder_), failure);
  if (lock.status() != kErrorSuccess) {
    return lock.status();
  }
  RemoveStaleTemporaries(path_);
  std::shared_ptr<const Hive> current;
  bool damaged = false;
  std::string contents;
  if (int32_t status = Read(current, damaged, &contents, LockHeld::kYes, failure);
      status != kErrorSuccess) {
    return status;
  }
  Hive hive = *current;
  bool changed = false;
  int32_t status = change(hive, changed);
  if (status != kErrorSuccess || !changed) {
    return status;
  }
  if (damaged && !contents.empty()) {
    if (int32_t kept = KeepCorruptCopy(path_, contents, failure); kept != kErrorSuccess) {
      // Without the copy the unreadable part would be lost; better to write nothing.
      return kept;
    }
  }
  return ReplaceFile(path_, FormatRegText(hive, root_name_), 0600, failure);
}

}  // namespace kt::gtk
