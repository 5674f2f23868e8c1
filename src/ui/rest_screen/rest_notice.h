#pragma once

#include <cstdint>
#include <string>

#include "platform/window_system.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

namespace kt::ui {

// The notice before a rest: a small form in the rest screen's look at the bottom-right of the
// primary monitor, with one line that counts down to the rest. Its window never takes the
// focus or the keyboard, and it holds no control: only the wake code ends a rest early.
class fmNotice {
 public:
  static constexpr double kWidth = 184;
  static constexpr double kHeight = 40;
  // Between the notice and the monitor's edges, clear of a panel or task bar there.
  static constexpr double kMargin = 48;

  fmNotice(WindowSystem& windows, TextMeasurer& measurer);
  fmNotice(const fmNotice&) = delete;
  fmNotice& operator=(const fmNotice&) = delete;

  // Shows the count, placed anew on the primary monitor when it comes up.
  void Show(std::int32_t seconds_to_rest);
  void Hide();

  Form& form() { return form_; }
  const Form& form() const { return form_; }

  // "30 秒后休息".
  static std::string CountText(std::int32_t seconds_to_rest);

  Label labCount{"labCount", LabelSizing::kSizedToText};

 private:
  void Place();

  Form form_;
};

}  // namespace kt::ui
