#include "platform/linux/settings_file/hive_registry.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>

#include "platform/linux/settings_file/autostart_entries.h"
#include "platform/linux/settings_file/hive_file.h"
#include "platform/linux/settings_file/ini_profile.h"
#include "platform/linux/settings_file/private_files.h"
#include "platform/linux/settings_file/registry_names.h"

namespace kt::gtk {

namespace {

constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Windows answers so for a key deleted while a handle to it was still open.
constexpr int32_t kErrorKeyDeleted = 1018;

bool IsRealRoot(RootKey root) {
  return root != RootKey::kUnrecognised && root != RootKey::kIniFile;
}

std::string Canonical(std::string_view path) {
  return JoinKeyPath(SplitKeyPath(path));
}

bool IsRunKey(RootKey root, std::string_view path) {
  return root == RootKey::kCurrentUser && SameName(Canonical(path), kRunKey);
}

// The Run key and the keys above it always exist in HKCU, as on the system.
bool IsRunKeyOrAbove(RootKey root, std::string_view path) {
  if (root != RootKey::kCurrentUser) {
    return false;
  }
  std::string folded = FoldName(Canonical(path));
  std::string run = FoldName(std::string(kRunKey));
  return folded.empty() || folded == run ||
         (run.size() > folded.size() && run.compare(0, folded.size(), folded) == 0 &&
          run[folded.size()] == '\\');
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

int32_t CopyOut(std::string_view data, std::span<uint8_t> buffer, uint32_t& size) {
  size = static_cast<uint32_t>(data.size());
  if (data.size() > buffer.size()) {
    return kErrorMoreData;
  }
  if (!data.empty()) {
    std::memcpy(buffer.data(), data.data(), data.size());
  }
  return kErrorSuccess;
}

bool IsStringType(uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

}  // namespace

HiveRegistry::HiveRegistry(const std::string& config_home)
    : hive_folder_(config_home + "/korvel-tavio"), autostart_folder_(config_home + "/autostart") {}

HiveRegistry::~HiveRegistry() = default;

std::string HiveRegistry::UserConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    return xdg;
  }
  return std::string(g_get_home_dir()) + "/.config";
}

HiveFile HiveRegistry::FileOf(RootKey root) {
  return HiveFile(hive_folder_, root, &caches_[root]);
}

int32_t HiveRegistry::Reported(int32_t status,
                               StoredPlace place,
                               const std::string& file,
                               const FileFailure& failure) {
  // Only a failure that a file operation described is the system's; a refusal of ours
  // (a name with a line break, a key deleted meanwhile) leaves it empty. The user is told of
  // the file that was to be stored, even where a step before it failed (the folder, the
  // lock), with that step's reason.
  if (status != kErrorSuccess && failure_listener_ != nullptr && !failure.path.empty()) {
    failure_listener_->OnStoreFailure(StoreFailure{place, file, failure.reason});
  }
  return status;
}

const HiveRegistry::OpenedKey* HiveRegistry::Lookup(RegistryKey key) const {
  auto it = open_keys_.find(key);
  return it == open_keys_.end() ? nullptr : &it->second;
}

RegistryKey HiveRegistry::Remember(RootKey root, std::string path, KeyRights rights) {
  RegistryKey key = next_key_++;
  open_keys_[key] = OpenedKey{root, std::move(path), rights};
  return key;
}

int32_t HiveRegistry::OpenKey(RootKey root,
                              std::string_view path,
                              KeyRights rights,
                              RegistryKey& key) {
  if (!IsRealRoot(root)) {
    return kErrorInvalidHandle;
  }
  if (!IsRunKeyOrAbove(root, path)) {
    std::shared_ptr<const Hive> hive;
    if (int32_t status = FileOf(root).Load(hive); status != kErrorSuccess) {
      return status;
    }
    if (hive->FindKey(path) == nullptr && !Canonical(path).empty()) {
      return kErrorFileNotFound;
    }
  }
  key = Remember(root, Canonical(path), rights);
  return kErrorSuccess;
}

int32_t HiveRegistry::CreateKey(RootKey root,
                                std::string_view path,
                                KeyRights rights,
                                RegistryKey& key) {
  if (!IsRealRoot(root)) {
    return kErrorInvalidHandle;
  }
  if (HasLineBreak(path)) {
    return kErrorInvalidParameter;
  }
  if (!IsRunKeyOrAbove(root, path)) {
    const auto change = [&](Hive& hive, bool& changed) {
      hive.AddKey(path, &changed);
      return kErrorSuccess;
    };
    FileFailure failure;
    const int32_t status = FileOf(root).Update(change, &failure);
    if (status != kErrorSuccess) {
      return Reported(status, StoredPlace::kSettings, FileOf(root).path(), failure);
    }
  }
  key = Remember(root, Canonical(path), rights);
  return kErrorSuccess;
}

int32_t HiveRegistry::QueryValue(RegistryKey key,
                                 std::string_view name,
                                 std::span<uint8_t> buffer,
                                 uint32_t& size) {
  const OpenedKey* opened = Lookup(key);
  if (opened == nullptr) {
    return kErrorInvalidHandle;
  }
  if (!HasRight(opened->rights, KeyRights::kQueryValue)) {
    return kErrorAccessDenied;
  }
  if (IsRunKey(opened->root, opened->path)) {
    std::string text;
    int32_t status = AutostartEntries(autostart_folder_).Read(name, text);
    if (status != kErrorSuccess) {
      return status;
    }
    return CopyOut(text + '\0', buffer, size);
  }
  std::shared_ptr<const Hive> hive;
  if (int32_t status = FileOf(opened->root).Load(hive); status != kErrorSuccess) {
    return status;
  }
  const HiveKey* hive_key = hive->FindKey(opened->path);
  if (hive_key == nullptr) {
    return opened->path.empty() || IsRunKeyOrAbove(opened->root, opened->path) ? kErrorFileNotFound
                                                                               : kErrorKeyDeleted;
  }
  const HiveValue* value = Hive::FindValue(*hive_key, name);
  if (value == nullptr) {
    return kErrorFileNotFound;
  }
  return CopyOut(value->data, buffer, size);
}

int32_t HiveRegistry::SetValue(RegistryKey key,
                               std::string_view name,
                               uint32_t type,
                               std::span<const uint8_t> data) {
  const OpenedKey* opened = Lookup(key);
  if (opened == nullptr) {
    return kErrorInvalidHandle;
  }
  if (!HasRight(opened->rights, KeyRights::kSetValue)) {
    return kErrorAccessDenied;
  }
  std::string bytes(data.begin(), data.end());
  if (IsRunKey(opened->root, opened->path)) {
    // An autostart entry holds a command line and nothing else.
    if (type != kRegSz || bytes.find('\0') != std::string::npos) {
      return kErrorInvalidParameter;
    }
    const AutostartEntries entries(autostart_folder_);
    FileFailure failure;
    if (int32_t status = MakePrivateFolder(hive_folder_, &failure); status != kErrorSuccess) {
      return Reported(status, StoredPlace::kLogOnEntry, entries.PathFor(name), failure);
    }
    FileLock lock(LockPathFor(hive_folder_), &failure);
    if (lock.status() != kErrorSuccess) {
      return Reported(lock.status(), StoredPlace::kLogOnEntry, entries.PathFor(name), failure);
    }
    return Reported(entries.Write(name, bytes, &failure), StoredPlace::kLogOnEntry,
                    entries.PathFor(name), failure);
  }
  if (IsStringType(type)) {
    bytes.push_back('\0');
  }
  std::string path = opened->path;
  FileFailure failure;
  HiveFile file = FileOf(opened->root);
  const auto change = [&](Hive& hive, bool& changed) {
    HiveKey* hive_key = hive.FindKey(path);
    if (hive_key == nullptr) {
      if (!path.empty() && !IsRunKeyOrAbove(opened->root, path)) {
        return kErrorKeyDeleted;
      }
      hive_key = &hive.AddKey(path);
    }
    Hive::SetValue(*hive_key, HiveValue{std::string(name), type, bytes});
    changed = true;
    return kErrorSuccess;
  };
  return Reported(file.Update(change, &failure), StoredPlace::kSettings, file.path(), failure);
}

int32_t HiveRegistry::DeleteValue(RegistryKey key, std::string_view name) {
  const OpenedKey* opened = Lookup(key);
  if (opened == nullptr) {
    return kErrorInvalidHandle;
  }
  if (!HasRight(opened->rights, KeyRights::kSetValue)) {
    return kErrorAccessDenied;
  }
  FileFailure failure;
  if (IsRunKey(opened->root, opened->path)) {
    const AutostartEntries entries(autostart_folder_);
    if (int32_t status = MakePrivateFolder(hive_folder_, &failure); status != kErrorSuccess) {
      return Reported(status, StoredPlace::kLogOnEntry, entries.PathFor(name), failure);
    }
    FileLock lock(LockPathFor(hive_folder_), &failure);
    if (lock.status() != kErrorSuccess) {
      return Reported(lock.status(), StoredPlace::kLogOnEntry, entries.PathFor(name), failure);
    }
    return Reported(entries.Remove(name, &failure), StoredPlace::kLogOnEntry, entries.PathFor(name),
                    failure);
  }
  std::string path = opened->path;
  HiveFile file = FileOf(opened->root);
  const auto change = [&](Hive& hive, bool& changed) {
    HiveKey* hive_key = hive.FindKey(path);
    if (hive_key == nullptr) {
      return kErrorFileNotFound;
    }
    changed = Hive::RemoveValue(*hive_key, name);
    return changed ? kErrorSuccess : kErrorFileNotFound;
  };
  return Reported(file.Update(change, &failure), StoredPlace::kSettings, file.path(), failure);
}

int32_t HiveRegistry::DeleteSubKey(RegistryKey key, std::string_view name) {
  const OpenedKey* opened = Lookup(key);
  if (opened == nullptr) {
    return kErrorInvalidHandle;
  }
  std::string sub_path = Canonical(opened->path + "\\" + std::string(name));
  if (SplitKeyPath(name).empty()) {
    return kErrorInvalidParameter;
  }
  if (IsRunKeyOrAbove(opened->root, sub_path)) {
    // The Run key stands for the autostart folder, which is not ours to remove.
    return kErrorAccessDenied;
  }
  FileFailure failure;
  HiveFile file = FileOf(opened->root);
  const auto change = [&](Hive& hive, bool& changed) {
    if (hive.FindKey(sub_path) == nullptr) {
      return kErrorFileNotFound;
    }
    if (hive.HasSubKeys(sub_path)) {
      return kErrorAccessDenied;
    }
    changed = hive.RemoveKey(sub_path);
    return kErrorSuccess;
  };
  return Reported(file.Update(change, &failure), StoredPlace::kSettings, file.path(), failure);
}

int32_t HiveRegistry::CloseKey(RegistryKey key) {
  return open_keys_.erase(key) == 1 ? kErrorSuccess : kErrorInvalidHandle;
}

bool HiveRegistry::FileMatchingPatternExists(std::string_view pattern) {
  return gtk::FileMatchingPatternExists(std::string(pattern));
}

std::string HiveRegistry::ReadProfileText(std::string_view file,
                                          std::string_view section,
                                          std::string_view entry,
                                          std::string_view default_text,
                                          uint32_t buffer_chars) {
  return gtk::ReadProfileText(std::string(file), section, entry, default_text, buffer_chars);
}

uint32_t HiveRegistry::ReadProfileNumber(std::string_view file,
                                         std::string_view section,
                                         std::string_view entry,
                                         int32_t default_value) {
  return gtk::ReadProfileNumber(std::string(file), section, entry, default_value);
}

int32_t HiveRegistry::WriteProfileText(std::string_view file,
                                       std::string_view section,
                                       std::string_view entry,
                                       std::string_view text) {
  return gtk::WriteProfileText(std::string(file), section, entry, text);
}

}  // namespace kt::gtk
