#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kt::ui {

// Elements of one name reached by an index from 0, whose events carry that index.
template <typename T>
class ControlArray {
 public:
  // Makes `count` elements named `name`, the extra arguments passed to each after the name.
  template <typename... Args>
  ControlArray(const std::string& name, int count, Args&&... args) {
    for (int i = 0; i < count; ++i) {
      elements_.push_back(std::make_unique<T>(name, args..., i));
    }
  }

  int Count() const { return static_cast<int>(elements_.size()); }
  // Element i; an index outside the array is an index error (std::out_of_range).
  T& operator()(int i) { return *elements_.at(static_cast<std::size_t>(i)); }
  const T& operator()(int i) const { return *elements_.at(static_cast<std::size_t>(i)); }

  void SetOnClick(const std::function<void(std::int16_t)>& handler) {
    for (auto& element : elements_) {
      element->on_click = [handler, i = static_cast<std::int16_t>(element->index())] {
        handler(i);
      };
    }
  }
  void SetOnDoubleClick(const std::function<void(std::int16_t)>& handler) {
    for (auto& element : elements_) {
      element->on_double_click = [handler, i = static_cast<std::int16_t>(element->index())] {
        handler(i);
      };
    }
  }

 private:
  std::vector<std::unique_ptr<T>> elements_;
};

}  // namespace kt::ui
