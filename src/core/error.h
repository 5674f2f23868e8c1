#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kt {

// A failure that a routine of the core reports in its message box: a number, where it came
// from, and a description for the user.
//
// Numbers in use: 75 a picture file that exists but cannot be read, 481 a file that is not a
// picture the adapters can decode (both chosen by the image adapters, see image_api.h); 51 an
// unexpected failure inside the program, with the failure's own text as description.
class Error : public std::runtime_error {
 public:
  Error(std::int32_t number, std::string source, std::string description)
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)) {}

  std::int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
};

inline constexpr std::int32_t kInternalErrorNumber = 51;

// The text of a routine's failure message: "EaseHide::(481)Invalid picture".
inline std::string FailureMessage(std::string_view routine, const Error& error) {
  std::string text(routine);
  text += "::(";
  text += std::to_string(error.number());
  text += ")";
  text += error.description();
  return text;
}

}  // namespace kt
