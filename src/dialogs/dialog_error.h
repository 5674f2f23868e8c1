#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kt {

// An error raised by the dialog classes: a number, the source (the program file's base name
// followed by ".cCommonDialog") and a description, which may be empty.
class DialogError : public std::runtime_error {
 public:
  DialogError(std::int32_t number, std::string source, std::string description);

  std::int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
};

// Error numbers of the dialog classes.
inline constexpr std::int32_t kInvalidArgumentError = 5;
inline constexpr std::int32_t kDialogErrorBase = 13450;
inline constexpr std::int32_t kInvalidHelpCommandError = 13705;
inline constexpr std::int32_t kCancelError = 20001;

}  // namespace kt
