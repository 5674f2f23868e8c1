#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_api.h"

namespace kt {

// An in-memory registry with the statuses the system gives: 2 for a missing key or value,
// 5 for a right the key was not opened with or a key that still has subkeys, 6 for a root
// or handle that is not one, 234 for data that does not fit. Names compare without regard
// to ASCII letter case. INI files are kept in memory too, with the profile functions'
// defaults and truncation but none of their parsing (entries exist only once written).
class MemoryRegistry : public RegistryApi {
 public:
  MemoryRegistry();
  ~MemoryRegistry() override;

  // Makes `path` an existing (empty) INI file.
  void AddIniFile(std::string path);
  // How many keys are open right now; the store must leave none.
  size_t OpenKeyCount() const { return handles_.size(); }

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
  struct Value {
    uint32_t type = 0;
    std::string data;
  };
  struct Key {
    std::map<std::string, Value> values;                   // by folded name
    std::map<std::string, std::unique_ptr<Key>> children;  // by folded name
  };
  struct Handle {
    Key* key = nullptr;
    KeyRights rights{};
  };

  Key* Find(RootKey root, std::string_view path, bool create);
  Handle* Lookup(RegistryKey key);

  std::map<RootKey, std::unique_ptr<Key>> roots_;
  std::map<RegistryKey, Handle> handles_;
  RegistryKey next_handle_ = 0x1000;
  // file -> folded "section\nentry" -> text
  std::map<std::string, std::map<std::string, std::string>> ini_files_;
};

}  // namespace kt
