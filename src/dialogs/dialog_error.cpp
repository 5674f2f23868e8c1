/*
 * Builds the exception text as source, " error " and number, adding the description only when
 * there is one: "X error 5".
 */
#include "dialogs/dialog_error.h"

#include <utility>

namespace kt {

namespace {

std::string WhatOf(std::int32_t number, const std::string& source, const std::string& text) {
  std::string what = source + " error " + std::to_string(number);
  if (!text.empty()) {
    what += ": " + text;
  }
  return what;
}

}  // namespace

// WhatOf reads the strings before the members move them away.
DialogError::DialogError(std::int32_t number, std::string source, std::string description)
    : std::runtime_error(WhatOf(number, source, description)),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

}  // namespace kt
