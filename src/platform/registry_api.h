#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kt {

// A registry root as the store resolves it. The values of the real roots are the system's
// own handle values, so the Windows adapter can use them as they are; 0 and 1 are the
// store's markers for "unrecognised" and "an existing INI file".
enum class RootKey : uint32_t {
  kUnrecognised = 0,
  kIniFile = 1,
  kClassesRoot = 0x80000000u,
  kCurrentUser = 0x80000001u,
  kLocalMachine = 0x80000002u,
  kUsers = 0x80000003u,
  kCurrentConfig = 0x80000005u,
  kDynData = 0x80000006u,
};

// Access rights asked for when a key is opened; the values are the system's.
enum class KeyRights : uint32_t {
  kQueryValue = 0x0001,
  kSetValue = 0x0002,
  kCreateSubKey = 0x0004,
};
constexpr KeyRights operator|(KeyRights a, KeyRights b) {
  return static_cast<KeyRights>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasRight(KeyRights rights, KeyRights right) {
  return (static_cast<uint32_t>(rights) & static_cast<uint32_t>(right)) != 0;
}

// Registry value types (the system's numbers).
inline constexpr uint32_t kRegSz = 1;
inline constexpr uint32_t kRegExpandSz = 2;
inline constexpr uint32_t kRegBinary = 3;
inline constexpr uint32_t kRegDword = 4;
inline constexpr uint32_t kRegMultiSz = 7;

// Status codes the adapters return, with the system's numbers.
inline constexpr int32_t kErrorSuccess = 0;
inline constexpr int32_t kErrorFileNotFound = 2;
inline constexpr int32_t kErrorAccessDenied = 5;
inline constexpr int32_t kErrorInvalidHandle = 6;
inline constexpr int32_t kErrorInvalidParameter = 87;
inline constexpr int32_t kErrorDiskFull = 112;
inline constexpr int32_t kErrorInvalidName = 123;
inline constexpr int32_t kErrorMoreData = 234;

// An open key; 0 is never a valid one.
using RegistryKey = uintptr_t;

// The registry and the INI profile files, as the settings store uses them. Key paths are
// relative to the root, with "\" between the parts; all text is UTF-8. Text data (REG_SZ
// and the other string types) crosses this interface as UTF-8 bytes: on reading it ends with
// one zero byte; on writing it is given without one and the adapter stores the terminator.
// Every method is called by mdlRegistry on the user-interface thread, a few times per
// setting read or written (at start-up and on each panel command). Statuses are the system's
// error codes (0 done, 2 missing key or value, 5 access denied, ...).
class RegistryApi {
 public:
  virtual ~RegistryApi() = default;

  // Opens an existing key; on success `key` holds a key that CloseKey must release.
  virtual int32_t OpenKey(RootKey root,
                          std::string_view path,
                          KeyRights rights,
                          RegistryKey& key) = 0;
  // Opens the key, creating it and any missing parents first (non-volatile, default
  // security, no class name).
  virtual int32_t CreateKey(RootKey root,
                            std::string_view path,
                            KeyRights rights,
                            RegistryKey& key) = 0;
  // Copies the value's data into `buffer` (which may be empty). `size` is set to the data's
  // length in bytes; when that exceeds the buffer, nothing is copied and 234 is returned.
  virtual int32_t QueryValue(RegistryKey key,
                             std::string_view name,
                             std::span<uint8_t> buffer,
                             uint32_t& size) = 0;
  // Stores `data` under `name` with the given type, replacing any value of that name.
  virtual int32_t SetValue(RegistryKey key,
                           std::string_view name,
                           uint32_t type,
                           std::span<const uint8_t> data) = 0;
  virtual int32_t DeleteValue(RegistryKey key, std::string_view name) = 0;
  // Deletes the direct subkey `name` of `key`; one that has subkeys of its own is refused.
  virtual int32_t DeleteSubKey(RegistryKey key, std::string_view name) = 0;
  virtual int32_t CloseKey(RegistryKey key) = 0;

  // True when a normal file (not a folder) matches `pattern`, a path whose last part may
  // hold the wildcards "*" and "?". Called once per store operation whose root is not an
  // abbreviation.
  virtual bool FileMatchingPatternExists(std::string_view pattern) = 0;
  // The entry's text in section `section` of INI file `file`, or `default_text` when either
  // is missing; at most `buffer_chars` − 1 characters (UTF-16 units), like the system's call.
  virtual std::string ReadProfileText(std::string_view file,
                                      std::string_view section,
                                      std::string_view entry,
                                      std::string_view default_text,
                                      uint32_t buffer_chars) = 0;
  // The entry read as an integer (decimal, or hexadecimal after "0x"); `default_value` when
  // the entry is missing or empty, 0 when it does not begin with a number.
  virtual uint32_t ReadProfileNumber(std::string_view file,
                                     std::string_view section,
                                     std::string_view entry,
                                     int32_t default_value) = 0;
  // Writes "entry=text" into the section, adding the section or entry when missing.
  virtual int32_t WriteProfileText(std::string_view file,
                                   std::string_view section,
                                   std::string_view entry,
                                   std::string_view text) = 0;
};

}  // namespace kt
