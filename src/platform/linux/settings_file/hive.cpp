#include "platform/linux/settings_file/hive.h"

#include <algorithm>

#include "platform/linux/settings_file/registry_names.h"

namespace kt::gtk {

namespace {

std::string FoldedPath(std::string_view path) {
  return FoldName(JoinKeyPath(SplitKeyPath(path)));
}

}  // namespace

HiveKey* Hive::FindKey(std::string_view path) {
  auto it = key_index_.find(FoldedPath(path));
  return it == key_index_.end() ? nullptr : &keys_[it->second];
}

const HiveKey* Hive::FindKey(std::string_view path) const {
  auto it = key_index_.find(FoldedPath(path));
  return it == key_index_.end() ? nullptr : &keys_[it->second];
}

HiveKey& Hive::AddKey(std::string_view path, bool* created) {
  std::vector<std::string> parts = SplitKeyPath(path);
  std::vector<std::string> prefix;
  auto add = [&](std::string key_path) {
    std::string folded = FoldName(key_path);
    auto [it, inserted] = key_index_.try_emplace(std::move(folded), keys_.size());
    if (inserted) {
      keys_.push_back(HiveKey{std::move(key_path), {}});
      if (created != nullptr) {
        *created = true;
      }
    }
    return it->second;
  };
  std::size_t index = add("");
  for (const std::string& part : parts) {
    prefix.push_back(part);
    index = add(JoinKeyPath(prefix));
  }
  return keys_[index];
}

bool Hive::HasSubKeys(std::string_view path) const {
  std::string folded = FoldedPath(path);
  std::string prefix = folded.empty() ? "" : folded + "\\";
  return std::any_of(key_index_.begin(), key_index_.end(), [&](const auto& entry) {
    const std::string& other = entry.first;
    return other.size() > prefix.size() && other.compare(0, prefix.size(), prefix) == 0;
  });
}

bool Hive::RemoveKey(std::string_view path) {
  auto it = key_index_.find(FoldedPath(path));
  if (it == key_index_.end()) {
    return false;
  }
  const std::size_t removed = it->second;
  key_index_.erase(it);
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(removed));
  for (auto& [name, index] : key_index_) {
    if (index > removed) {
      --index;
    }
  }
  return true;
}

HiveValue* Hive::FindValue(HiveKey& key, std::string_view name) {
  auto it = key.value_index.find(FoldName(name));
  return it == key.value_index.end() ? nullptr : &key.values[it->second];
}

const HiveValue* Hive::FindValue(const HiveKey& key, std::string_view name) {
  auto it = key.value_index.find(FoldName(name));
  return it == key.value_index.end() ? nullptr : &key.values[it->second];
}

void Hive::SetValue(HiveKey& key, HiveValue value) {
  auto [it, inserted] = key.value_index.try_emplace(FoldName(value.name), key.values.size());
  if (!inserted) {
    // The first spelling of the name stays, as the registry keeps it.
    HiveValue& existing = key.values[it->second];
    existing.type = value.type;
    existing.data = std::move(value.data);
    return;
  }
  key.values.push_back(std::move(value));
}

bool Hive::RemoveValue(HiveKey& key, std::string_view name) {
  auto it = key.value_index.find(FoldName(name));
  if (it == key.value_index.end()) {
    return false;
  }
  const std::size_t removed = it->second;
  key.value_index.erase(it);
  key.values.erase(key.values.begin() + static_cast<std::ptrdiff_t>(removed));
  for (auto& [folded, index] : key.value_index) {
    if (index > removed) {
      --index;
    }
  }
  return true;
}

}  // namespace kt::gtk
