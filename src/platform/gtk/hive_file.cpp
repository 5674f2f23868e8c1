#include "platform/gtk/hive_file.h"

#include <glib.h>
#include <sys/stat.h>

#include "platform/gtk/private_files.h"
#include "platform/gtk/reg_text_format.h"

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

// Keeps the unreadable file's bytes beside it under a name that no earlier copy has.
int32_t KeepCorruptCopy(const std::string& path, const std::string& contents) {
  GDateTime* now = g_date_time_new_now_utc();
  gchar* stamp = g_date_time_format(now, "%Y%m%dT%H%M%SZ");
  g_date_time_unref(now);
  std::string base = path + ".corrupt-" + stamp;
  g_free(stamp);
  std::string copy = base;
  for (int n = 2; Exists(copy); ++n) {
    copy = base + "-" + std::to_string(n);
  }
  return ReplaceFile(copy, contents, 0600);
}

}  // namespace

std::string LockPathFor(const std::string& folder) {
  return folder + "/registry.lock";
}

HiveFile::HiveFile(std::string folder, RootKey root)
    : folder_(std::move(folder)),
      path_(folder_ + "/" + FileOf(root).file),
      root_name_(FileOf(root).name) {}

int32_t HiveFile::Load(Hive& hive) const {
  std::string contents;
  int32_t status = ReadWholeFile(path_, contents);
  if (status == kErrorFileNotFound) {
    hive = Hive();
    return kErrorSuccess;
  }
  if (status != kErrorSuccess) {
    return status;
  }
  hive = ParseRegText(contents, root_name_).hive;
  return kErrorSuccess;
}

int32_t HiveFile::Update(const std::function<int32_t(Hive& hive, bool& changed)>& change) {
  if (int32_t status = MakePrivateFolder(folder_); status != kErrorSuccess) {
    return status;
  }
  FileLock lock(LockPathFor(folder_));
  if (lock.status() != kErrorSuccess) {
    return lock.status();
  }
  RemoveStaleTemporaries(path_);
  std::string contents;
  int32_t status = ReadWholeFile(path_, contents);
  if (status != kErrorSuccess && status != kErrorFileNotFound) {
    return status;
  }
  ParsedHive parsed = ParseRegText(contents, root_name_);
  bool changed = false;
  status = change(parsed.hive, changed);
  if (status != kErrorSuccess || !changed) {
    return status;
  }
  if (parsed.damaged && !contents.empty()) {
    if (int32_t kept = KeepCorruptCopy(path_, contents); kept != kErrorSuccess) {
      // Without the copy the unreadable part would be lost; better to write nothing.
      return kept;
    }
  }
  return ReplaceFile(path_, FormatRegText(parsed.hive, root_name_), 0600);
}

}  // namespace kt::gtk
