#pragma once

#include <string>
#include <string_view>

#include "platform/painter.h"

namespace kt::ui {

// `text` as it fits in `max_width` pixels in `font`: unchanged when it fits, otherwise with
// its middle replaced by "…", so that a long path keeps its start and its file name. Cuts
// only between UTF-8 characters.
std::string ElideMiddle(std::string_view text,
                        const FontSpec& font,
                        double max_width,
                        TextMeasurer& measurer);

}  // namespace kt::ui
