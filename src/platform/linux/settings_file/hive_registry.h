#pragma once

#include <map>
#include <string>

#include "platform/linux/settings_file/hive_file.h"
#include "platform/registry_api.h"
#include "platform/store_failure_listener.h"

namespace kt::gtk {

// The registry on Linux: one .reg text file per root in "<config>/korvel-tavio/" (hkcu.reg,
// hklm.reg, hku.reg, hkcc.reg, hkdd.reg, hkcr.reg), read afresh by every call and changed
// under a lock; the values of HKCU's Run key as XDG autostart entries in
// "<config>/autostart/"; INI files with the profile functions' rules.
//
// What it cannot do as the system does: every root is a file of the user's own, so HKLM and
// the others are writable and HKCR is no merged view; rights are checked per handle only;
// key names with line breaks cannot be stored (87), and the Run key holds only text (87 for
// other types) and cannot itself be deleted (5).
class HiveRegistry : public RegistryApi {
 public:
  // `config_home` is the user's configuration folder, see UserConfigHome().
  explicit HiveRegistry(const std::string& config_home);
  ~HiveRegistry() override;

  // $XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config.
  static std::string UserConfigHome();

  // Told of every write that fails for a reason of the system's; may be null. Outlives this.
  void set_failure_listener(StoreFailureListener* listener) { failure_listener_ = listener; }

  const std::string& hive_folder() const { return hive_folder_; }
  const std::string& autostart_folder() const { return autostart_folder_; }

  int32_t OpenKey(RootKey root, std::string_view path, KeyRights rights, RegistryKey& key) override;
  int32_t CreateKey(RootKey root,
                    std::string_view path,
                    KeyRights rights,
                    RegistryKey& key) override;
  int32_t QueryValue(RegistryKey key,
                     std::string_view name,
                     std::span<uint8_t> buffer,
                     uint32_t& size) override;
  int32_t SetValue(RegistryKey key,
                   std::string_view name,
                   uint32_t type,
                   std::span<const uint8_t> data) override;
  int32_t DeleteValue(RegistryKey key, std::string_view name) override;
  int32_t DeleteSubKey(RegistryKey key, std::string_view name) override;
  int32_t CloseKey(RegistryKey key) override;

  bool FileMatchingPatternExists(std::string_view pattern) override;
  std::string ReadProfileText(std::string_view file,
                              std::string_view section,
                              std::string_view entry,
                              std::string_view default_text,
                              uint32_t buffer_chars) override;
  uint32_t ReadProfileNumber(std::string_view file,
                             std::string_view section,
                             std::string_view entry,
                             int32_t default_value) override;
  int32_t WriteProfileText(std::string_view file,
                           std::string_view section,
                           std::string_view entry,
                           std::string_view text) override;

 private:
  struct OpenedKey {
    RootKey root{};
    std::string path;
    KeyRights rights{};
  };

  const OpenedKey* Lookup(RegistryKey key) const;
  RegistryKey Remember(RootKey root, std::string path, KeyRights rights);
  HiveFile FileOf(RootKey root);
  // Passes a write's status through; when it failed for a reason of the system's, tells the
  // listener that `file` was not stored and why.
  int32_t Reported(int32_t status,
                   StoredPlace place,
                   const std::string& file,
                   const FileFailure& failure);

  std::string hive_folder_;
  std::string autostart_folder_;
  std::map<RegistryKey, OpenedKey> open_keys_;
  std::map<RootKey, HiveCache> caches_;
  RegistryKey next_key_ = 1;
  StoreFailureListener* failure_listener_ = nullptr;
};

}  // namespace kt::gtk
