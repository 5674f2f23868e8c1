#pragma once

#include <string_view>

namespace kt::ui {

// The default font of forms, of labels without a font of their own, and of the tool tips that
// the window system adapters show over a form. A header of its own so that those adapters take
// the font without the form model.
inline constexpr std::string_view kDefaultFontFace = "宋体";
inline constexpr double kDefaultFontPoints = 9;

}  // namespace kt::ui
