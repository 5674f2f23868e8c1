/*
 * Keeps registry-like keys and their values in memory. Keys lie in one flat list, each under its
 * full path, so the tree exists only in the path texts. Lookups scan the list and compare folded
 * names, while the stored spelling stays as it was first given.
 */
#include "platform/gtk/hive.h"

#include <algorithm>

#include "platform/gtk/registry_names.h"

namespace kt::gtk {

namespace {

std::string FoldedPath(std::string_view path) {
  return FoldName(JoinKeyPath(SplitKeyPath(path)));
}

}  // namespace

// Only the path asked for is split and joined again; stored paths are just folded. They must
// therefore already be in joined form, as AddKey stores them.
HiveKey* Hive::FindKey(std::string_view path) {
  std::string folded = FoldedPath(path);
  for (HiveKey& key : keys_) {
    if (FoldName(key.path) == folded) {
      return &key;
    }
  }
  return nullptr;
}

// Adds the root and each missing ancestor before the key itself. The flag is only ever set to
// true, so the caller must start it at false.
HiveKey& Hive::AddKey(std::string_view path, bool* created) {
  std::vector<std::string> parts = SplitKeyPath(path);
  std::vector<std::string> prefix;
  HiveKey* key = FindKey("");
  if (key == nullptr) {
    keys_.push_back(HiveKey{"", {}});
    if (created != nullptr) {
      *created = true;
    }
  }
  for (const std::string& part : parts) {
    prefix.push_back(part);
    std::string sub_path = JoinKeyPath(prefix);
    if (FindKey(sub_path) == nullptr) {
      keys_.push_back(HiveKey{sub_path, {}});
      if (created != nullptr) {
        *created = true;
      }
    }
  }
  // Looked up only after the last push_back, as adding keys may move those already stored.
  return *FindKey(path);
}

bool Hive::HasSubKeys(std::string_view path) const {
  std::string folded = FoldedPath(path);
  // The trailing backslash keeps siblings out: for "a" the prefix "a\" matches "a\b" but not "ab".
  // The root has an empty prefix, so every other key lies under it.
  std::string prefix = folded.empty() ? "" : folded + "\\";
  return std::any_of(keys_.begin(), keys_.end(), [&](const HiveKey& key) {
    std::string other = FoldName(key.path);
    return other.size() > prefix.size() && other.compare(0, prefix.size(), prefix) == 0;
  });
}

bool Hive::RemoveKey(std::string_view path) {
  std::string folded = FoldedPath(path);
  auto it = std::find_if(keys_.begin(), keys_.end(),
                         [&](const HiveKey& key) { return FoldName(key.path) == folded; });
  if (it == keys_.end()) {
    return false;
  }
  // Erases this one entry without looking for keys beneath it; HasSubKeys can tell beforehand
  // whether there are some.
  keys_.erase(it);
  return true;
}

HiveValue* Hive::FindValue(HiveKey& key, std::string_view name) {
  std::string folded = FoldName(name);
  for (HiveValue& value : key.values) {
    if (FoldName(value.name) == folded) {
      return &value;
    }
  }
  return nullptr;
}

void Hive::SetValue(HiveKey& key, HiveValue value) {
  if (HiveValue* existing = FindValue(key, value.name)) {
    // The first spelling of the name stays, as the registry keeps it.
    existing->type = value.type;
    existing->data = std::move(value.data);
    return;
  }
  key.values.push_back(std::move(value));
}

bool Hive::RemoveValue(HiveKey& key, std::string_view name) {
  std::string folded = FoldName(name);
  auto it = std::find_if(key.values.begin(), key.values.end(),
                         [&](const HiveValue& value) { return FoldName(value.name) == folded; });
  if (it == key.values.end()) {
    return false;
  }
  key.values.erase(it);
  return true;
}

}  // namespace kt::gtk
