#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/dialog_api.h"

namespace kt {

class CommonDialogCall;
class DialogEventSink;

// The colour function of GCommonDialog and the 16 custom colours it keeps between calls,
// which start as the first 16 system colours.
class GColorDialog {
 public:
  explicit GColorDialog(CommonDialogCall& call) : call_(call) {}
  GColorDialog(const GColorDialog&) = delete;
  GColorDialog& operator=(const GColorDialog&) = delete;

  // `color` becomes -1 on cancel or failure.
  bool cdChooseColor(std::int32_t& color,
                     bool any_color,
                     bool full_open,
                     bool disable_full_open,
                     WindowHandle owner,
                     std::uint32_t flags,
                     bool hook,
                     DialogEventSink* event_sink);
  // Index 0 to 15; reading outside gives -1, writing outside is ignored.
  std::int32_t CustomColor(int i);
  void SetCustomColor(int i, std::int32_t iValue);

 private:
  void FillCustomColors();

  CommonDialogCall& call_;
  std::optional<std::array<std::uint32_t, 16>> custom_colors_;
};

}  // namespace kt
