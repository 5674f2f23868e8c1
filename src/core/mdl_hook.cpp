#include "core/mdl_hook.h"

namespace kt {

KeyDecision KeyFilter::FilterKeyEvent(const KeyEventRecord& record,
                                      bool rest_screen_without_panel) {
  const bool release = (record.flags & kKeyFlagRelease) != 0;
  const bool tracked = record.vk_code < passed_presses_.size();

  if (rest_screen_without_panel) {
    if (release && tracked && passed_presses_.test(record.vk_code)) {
      passed_presses_.reset(record.vk_code);
      return {.swallow = false, .open_panel = false};
    }
    return {.swallow = true, .open_panel = false};
  }

  if (tracked) {
    passed_presses_.set(record.vk_code, !release);
  }
  const bool alt = (record.flags & kKeyFlagAltDown) != 0;
  const bool plus = record.vk_code == kVkAdd || record.vk_code == kVkOemPlus;
  return {.swallow = false, .open_panel = alt && plus && release};
}

}  // namespace kt
