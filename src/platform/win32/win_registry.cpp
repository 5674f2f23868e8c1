#include "platform/win32/win_registry.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/win32/system_message.h"
#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

// Roots with no registry handle of their own give null, so opening or creating under them comes
// back as an error status from the system.
HKEY RootHandle(RootKey root) {
  switch (root) {
    case RootKey::kClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RootKey::kCurrentUser:
      return HKEY_CURRENT_USER;
    case RootKey::kLocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RootKey::kUsers:
      return HKEY_USERS;
    case RootKey::kCurrentConfig:
      return HKEY_CURRENT_CONFIG;
    case RootKey::kDynData:
      return HKEY_DYN_DATA;
    case RootKey::kUnrecognised:
    case RootKey::kIniFile:
      break;
  }
  return nullptr;
}

const char* RootName(RootKey root) {
  switch (root) {
    case RootKey::kClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RootKey::kCurrentUser:
      return "HKEY_CURRENT_USER";
    case RootKey::kLocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RootKey::kUsers:
      return "HKEY_USERS";
    case RootKey::kCurrentConfig:
      return "HKEY_CURRENT_CONFIG";
    case RootKey::kDynData:
      return "HKEY_DYN_DATA";
    case RootKey::kUnrecognised:
    case RootKey::kIniFile:
      break;
  }
  return "";
}

std::string KeyName(RootKey root, std::string_view path) {
  std::string name = RootName(root);
  if (!path.empty()) {
    name += '\\';
    name += path;
  }
  return name;
}

// Whether a key's full name is the current user's Run key, whose values start programs at
// log-on; letter case aside, as the registry compares names.
bool IsRunKeyName(std::string_view name) {
  constexpr std::string_view kRunKeyName =
      "hkey_current_user\\software\\microsoft\\windows\\currentversion\\run";
  if (name.size() != kRunKeyName.size()) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kRunKeyName[i]) {
      return false;
    }
  }
  return true;
}

HKEY AsHandle(RegistryKey key) {
  return reinterpret_cast<HKEY>(key);
}

// Values of these types are recoded between UTF-8 and UTF-16 on their way in and out; data of
// other types passes byte for byte.
bool IsStringType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

int32_t Status(LSTATUS status) {
  return static_cast<int32_t>(status);
}

// The value's data as the port hands it on: text types as UTF-8 ending with one zero.
int32_t ReadData(HKEY key, const std::wstring& name, std::string& data) {
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
  std::vector<BYTE> bytes;
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    bytes.resize(size);
    status = RegQueryValueExW(key, name.c_str(), nullptr, &type, bytes.data(), &size);
    if (status == ERROR_SUCCESS) {
      bytes.resize(size);
      break;
    }
  }
  if (status != ERROR_SUCCESS) {
    return Status(status);
  }
  if (!IsStringType(type)) {
    data.assign(bytes.begin(), bytes.end());
    return ERROR_SUCCESS;
  }
  std::wstring wide(bytes.size() / 2, L'\0');
  if (!wide.empty()) {
    std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
  }
  if (wide.empty()) {
    data.clear();
    return ERROR_SUCCESS;
  }
  if (wide.back() != L'\0') {
    wide.push_back(L'\0');
  }
  std::optional<std::string> utf8 = TryNarrow(wide);
  if (!utf8) {
    // Text with broken surrogates: keep what converts and mark the rest.
    utf8 = Narrow(wide);
  }
  data = *utf8;
  return ERROR_SUCCESS;
}

// A path as the profile and file functions take it.
std::optional<std::wstring> FullPath(std::string_view path) {
  std::optional<std::wstring> wide = TryWiden(path);
  if (!wide) {
    return std::nullopt;
  }
  DWORD length = GetFullPathNameW(wide->c_str(), 0, nullptr, nullptr);
  if (length == 0) {
    return wide;
  }
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(wide->c_str(), length, full.data(), nullptr);
  full.resize(length);
  return full;
}

}  // namespace

int32_t WinRegistry::Reported(int32_t status, RegistryKey key) {
  const auto found = key_names_.find(key);
  return Reported(status, found != key_names_.end() ? found->second : std::string());
}

int32_t WinRegistry::Reported(int32_t status, const std::string& key_name) {
  if (status != ERROR_SUCCESS && failure_listener_ != nullptr) {
    failure_listener_->OnStoreFailure(
        StoreFailure{IsRunKeyName(key_name) ? StoredPlace::kLogOnEntry : StoredPlace::kSettings,
                     key_name, SystemMessage(static_cast<DWORD>(status))});
  }
  return status;
}

int32_t WinRegistry::OpenKey(RootKey root,
                             std::string_view path,
                             KeyRights rights,
                             RegistryKey& key) {
  std::optional<std::wstring> wide = TryWiden(path);
  if (!wide) {
    return ERROR_INVALID_PARAMETER;
  }
  HKEY opened = nullptr;
  LSTATUS status =
      RegOpenKeyExW(RootHandle(root), wide->c_str(), 0, static_cast<REGSAM>(rights), &opened);
  if (status == ERROR_SUCCESS) {
    key = reinterpret_cast<RegistryKey>(opened);
    key_names_[key] = KeyName(root, path);
  }
  return Status(status);
}

int32_t WinRegistry::CreateKey(RootKey root,
                               std::string_view path,
                               KeyRights rights,
                               RegistryKey& key) {
  std::optional<std::wstring> wide = TryWiden(path);
  if (!wide) {
    return ERROR_INVALID_PARAMETER;
  }
  HKEY created = nullptr;
  LSTATUS status =
      RegCreateKeyExW(RootHandle(root), wide->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      static_cast<REGSAM>(rights), nullptr, &created, nullptr);
  if (status != ERROR_SUCCESS) {
    return Reported(Status(status), KeyName(root, path));
  }
  key = reinterpret_cast<RegistryKey>(created);
  key_names_[key] = KeyName(root, path);
  return Status(status);
}

int32_t WinRegistry::QueryValue(RegistryKey key,
                                std::string_view name,
                                std::span<uint8_t> buffer,
                                uint32_t& size) {
  std::optional<std::wstring> wide = TryWiden(name);
  if (!wide) {
    return ERROR_INVALID_PARAMETER;
  }
  std::string data;
  if (int32_t status = ReadData(AsHandle(key), *wide, data); status != ERROR_SUCCESS) {
    return status;
  }
  size = static_cast<uint32_t>(data.size());
  if (data.size() > buffer.size()) {
    return ERROR_MORE_DATA;
  }
  if (!data.empty()) {
    std::memcpy(buffer.data(), data.data(), data.size());
  }
  return ERROR_SUCCESS;
}

int32_t WinRegistry::SetValue(RegistryKey key,
                              std::string_view name,
                              uint32_t type,
                              std::span<const uint8_t> data) {
  std::optional<std::wstring> wide_name = TryWiden(name);
  if (!wide_name) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<BYTE> bytes(data.begin(), data.end());
  if (IsStringType(type)) {
    std::optional<std::wstring> text =
        TryWiden(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!text) {
      return ERROR_INVALID_PARAMETER;
    }
    text->push_back(L'\0');
    bytes.resize(text->size() * sizeof(wchar_t));
    std::memcpy(bytes.data(), text->data(), bytes.size());
  }
  return Reported(
      RegSetValueExW(AsHandle(key), wide_name->c_str(), 0, type,
                     bytes.empty() ? nullptr : bytes.data(), static_cast<DWORD>(bytes.size())),
      key);
}

int32_t WinRegistry::DeleteValue(RegistryKey key, std::string_view name) {
  std::optional<std::wstring> wide = TryWiden(name);
  if (!wide) {
    return ERROR_INVALID_PARAMETER;
  }
  const LSTATUS status = RegDeleteValueW(AsHandle(key), wide->c_str());
  // A value that is not there is no change that failed.
  return status == ERROR_FILE_NOT_FOUND ? Status(status) : Reported(Status(status), key);
}

int32_t WinRegistry::DeleteSubKey(RegistryKey key, std::string_view name) {
  std::optional<std::wstring> wide = TryWiden(name);
  if (!wide) {
    return ERROR_INVALID_PARAMETER;
  }
  return Status(RegDeleteKeyW(AsHandle(key), wide->c_str()));
}

int32_t WinRegistry::CloseKey(RegistryKey key) {
  key_names_.erase(key);
  return Status(RegCloseKey(AsHandle(key)));
}

bool WinRegistry::FileMatchingPatternExists(std::string_view pattern) {
  std::optional<std::wstring> wide = TryWiden(pattern);
  if (!wide) {
    return false;
  }
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(wide->c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  // Normal files only: folders and hidden or system files do not count.
  constexpr DWORD kNotNormal =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  bool matched = false;
  do {
    matched = (found.dwFileAttributes & kNotNormal) == 0;
  } while (!matched && FindNextFileW(search, &found));
  FindClose(search);
  return matched;
}

std::string WinRegistry::ReadProfileText(std::string_view file,
                                         std::string_view section,
                                         std::string_view entry,
                                         std::string_view default_text,
                                         uint32_t buffer_chars) {
  std::optional<std::wstring> path = FullPath(file);
  std::optional<std::wstring> wide_section = TryWiden(section);
  std::optional<std::wstring> wide_entry = TryWiden(entry);
  std::optional<std::wstring> wide_default = TryWiden(default_text);
  if (!path || !wide_section || !wide_entry || !wide_default || buffer_chars == 0) {
    return std::string(default_text);
  }
  std::wstring buffer(buffer_chars, L'\0');
  DWORD length =
      GetPrivateProfileStringW(wide_section->c_str(), wide_entry->c_str(), wide_default->c_str(),
                               buffer.data(), buffer_chars, path->c_str());
  buffer.resize(length);
  // The buffer's end may have cut a character in two; its first half is dropped.
  if (!buffer.empty() && buffer.back() >= 0xD800 && buffer.back() <= 0xDBFF) {
    buffer.pop_back();
  }
  return TryNarrow(buffer).value_or(std::string());
}

uint32_t WinRegistry::ReadProfileNumber(std::string_view file,
                                        std::string_view section,
                                        std::string_view entry,
                                        int32_t default_value) {
  std::optional<std::wstring> path = FullPath(file);
  std::optional<std::wstring> wide_section = TryWiden(section);
  std::optional<std::wstring> wide_entry = TryWiden(entry);
  if (!path || !wide_section || !wide_entry) {
    return static_cast<uint32_t>(default_value);
  }
  return GetPrivateProfileIntW(wide_section->c_str(), wide_entry->c_str(), default_value,
                               path->c_str());
}

int32_t WinRegistry::WriteProfileText(std::string_view file,
                                      std::string_view section,
                                      std::string_view entry,
                                      std::string_view text) {
  std::optional<std::wstring> path = FullPath(file);
  std::optional<std::wstring> wide_section = TryWiden(section);
  std::optional<std::wstring> wide_entry = TryWiden(entry);
  std::optional<std::wstring> wide_text = TryWiden(text);
  if (!path || !wide_section || !wide_entry || !wide_text) {
    return ERROR_INVALID_PARAMETER;
  }
  if (!WritePrivateProfileStringW(wide_section->c_str(), wide_entry->c_str(), wide_text->c_str(),
                                  path->c_str())) {
    DWORD error = GetLastError();
    return error == 0 ? ERROR_ACCESS_DENIED : static_cast<int32_t>(error);
  }
  return ERROR_SUCCESS;
}

}  // namespace kt::win32
