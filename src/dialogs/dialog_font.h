#pragma once

#include <cstdint>
#include <string>

namespace kt {

// The font object that the font dialog is offered and hands back.
struct DialogFont {
  std::string name = "Arial";
  double size = 9.0;  // Points.
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;
  std::int32_t weight = 400;
};

}  // namespace kt
