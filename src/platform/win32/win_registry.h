#pragma once

#include <map>
#include <string>

#include "platform/registry_api.h"
#include "platform/store_failure_listener.h"

namespace kt::win32 {

// The system's registry and INI profile functions, in their wide-character forms, with
// UTF-8 converted at this boundary. Text values are REG_SZ in UTF-16 as the system keeps
// them, so values written by ANSI calls read back as text and the other way round, and no
// character outside the ANSI code page is lost.
//
// What it cannot do: a relative INI path means the current folder (as the existence test
// sees it), not the Windows folder that the profile functions would otherwise pick; the
// encoding of an INI file is the file's own (a file without a byte-order mark takes ANSI).
class WinRegistry : public RegistryApi {
 public:
  // Told of every write to a key of the registry that the system refuses (a key without
  // write rights, a registry out of room); may be null. Outlives this.
  void set_failure_listener(StoreFailureListener* listener) { failure_listener_ = listener; }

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
  // Passes a write's status through; when the system refused it, tells the listener.
  int32_t Reported(int32_t status, RegistryKey key);
  int32_t Reported(int32_t status, const std::string& key_name);

  StoreFailureListener* failure_listener_ = nullptr;
  // The full names of the open keys ("HKEY_CURRENT_USER\\Software\\..."), for the messages.
  std::map<RegistryKey, std::string> key_names_;
};

}  // namespace kt::win32
