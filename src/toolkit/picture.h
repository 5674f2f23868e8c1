#pragma once

#include <cstdint>
#include <utility>

#include "platform/image_api.h"

namespace kt::ui {

// A picture as elements hold it: a value shared by assignment, so that copying a picture from
// one element to another shares one decoded bitmap. An empty picture has handle 0.
class Picture {
 public:
  Picture() = default;
  explicit Picture(SharedPicture data) : data_(std::move(data)) {}

  std::uintptr_t Handle() const { return reinterpret_cast<std::uintptr_t>(data_.get()); }
  bool IsEmpty() const { return data_ == nullptr; }
  int Width() const { return data_ ? data_->Width() : 0; }
  int Height() const { return data_ ? data_->Height() : 0; }
  const SharedPicture& data() const { return data_; }

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  SharedPicture data_;
};

}  // namespace kt::ui
