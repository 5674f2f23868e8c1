#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kt::gtk {

// One value of a hive. Text data (the string types) is held as the port hands it on: UTF-8
// with its terminating zero.
struct HiveValue {
  std::string name;
  uint32_t type = 0;
  std::string data;
};

// One key: its path below the root as first spelled ("" is the root itself) and its values
// in the order they were first written. Change the values only through Hive's functions,
// which keep the index of their folded names.
struct HiveKey {
  std::string path;
  std::vector<HiveValue> values;
  std::unordered_map<std::string, std::size_t> value_index = {};  // folded name -> position
};

// The keys of one root, parents before their children. Names compare without regard to
// letter case. Finding a key or a value takes constant time (a hive file read value by value
// must not take time that grows with the square of its size).
class Hive {
 public:
  const std::vector<HiveKey>& keys() const { return keys_; }

  HiveKey* FindKey(std::string_view path);
  const HiveKey* FindKey(std::string_view path) const;
  // Adds the key and its missing parents; returns the key. `created` tells whether any was new.
  HiveKey& AddKey(std::string_view path, bool* created = nullptr);
  bool HasSubKeys(std::string_view path) const;
  bool RemoveKey(std::string_view path);

  static HiveValue* FindValue(HiveKey& key, std::string_view name);
  static const HiveValue* FindValue(const HiveKey& key, std::string_view name);
  static void SetValue(HiveKey& key, HiveValue value);
  static bool RemoveValue(HiveKey& key, std::string_view name);

 private:
  std::vector<HiveKey> keys_;
  std::unordered_map<std::string, std::size_t> key_index_;  // folded path -> position
};

}  // namespace kt::gtk
